#include "output_file.h"

#include "stop.h"

#include "platform/text_io.h"

#include <QFile>
#include <QFileInfo>

namespace kelmar::output
{

void OutputFile::openAppend(const QString &path)
{
    if (m_path != path) {
        m_path = path;
        m_loaded = false;
    }
    if (!m_loaded) {
        QFile file(path);
        m_content.clear();
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly))
                raiseStop("KELMAR", FileLayer::CannotOpen, QFileInfo(path).fileName().toStdString(),
                          0, "Cannot read " + path.toStdString());
            m_content = file.readAll();
        }
        m_loaded = true;
    }
    m_open = true;
    m_dirty = true;
}

void OutputFile::openNew(const QString &path)
{
    m_path = path;
    m_content.clear();
    m_loaded = true;
    m_open = true;
    m_dirty = true;
}

void OutputFile::line(const std::string &text)
{
    m_content.append(text.data(), static_cast<qsizetype>(text.size()));
    m_content.append("\r\n", 2);
    m_dirty = true;
}

void OutputFile::commit()
{
    if (!m_open || !m_dirty)
        return;
    const platform::Status status = platform::writeFileAtomically(m_path, m_content);
    if (!status)
        raiseStop("KELMAR", FileLayer::CannotWrite, QFileInfo(m_path).fileName().toStdString(), 0,
                  status.describe().toStdString());
    m_dirty = false;
}

void OutputFile::remove()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    m_open = false;
    m_dirty = false;
    m_content.clear();
}

} // namespace kelmar::output
