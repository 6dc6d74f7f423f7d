#include "output_file.h"

#include "stop.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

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
    // Written beside the target and renamed over it: a stop never leaves half a season. The
    // model commits every file at every season's end, so no flush to the disk is forced here.
    const QString temporary = m_path + QStringLiteral(".tmp");
    QFile file(temporary);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(m_content) == m_content.size() && file.flush();
    file.close();
    std::error_code error;
    if (written)
        std::filesystem::rename(temporary.toStdString(), m_path.toStdString(), error);
    if (!written || error) {
        QFile::remove(temporary);
        raiseStop("KELMAR", FileLayer::CannotWrite, QFileInfo(m_path).fileName().toStdString(), 0,
                  "Cannot write " + m_path.toStdString());
    }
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
