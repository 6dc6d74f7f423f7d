#include "sunflower_model/core/output_file.h"

#include "platform/text_io.h"

#include "sunflower_model/core/stop.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace kelmar::output
{

void OutputFile::openAppend(const QString &path)
{
    if (m_path != path) {
        m_path = path;
        m_known = false;
    }
    if (!m_known) {
        const QFileInfo info(path);
        m_committedSize = info.isFile() ? info.size() : 0;
        m_pending.clear();
        m_replace = false;
        m_known = true;
    }
    m_open = true;
}

void OutputFile::openNew(const QString &path)
{
    m_path = path;
    m_pending.clear();
    m_committedSize = 0;
    m_replace = true;
    m_known = true;
    m_open = true;
}

void OutputFile::line(const std::string &text)
{
    m_pending.append(text.data(), static_cast<qsizetype>(text.size()));
    m_pending.append("\r\n", 2);
}

void OutputFile::cannotWrite(const QString &cause) const
{
    raiseStop("KELMAR", FileLayer::CannotWrite, QFileInfo(m_path).fileName().toStdString(), 0,
              "Cannot write " + m_path.toStdString() + ": " + cause.toStdString());
}

namespace
{
// Writes the whole block to the file and makes sure it reached the disk; false with the
// system's cause ("No space left on device") when any step fails. Unbuffered, so that a write
// the device takes in part is written again and gives its cause.
bool writeAll(QFile &file, QIODevice::OpenMode mode, const QByteArray &bytes, QString &cause)
{
    bool written = file.open(mode | QIODevice::Unbuffered);
    for (qint64 done = 0; written && done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        written = n > 0;
        done += n;
    }
    if (!written)
        cause = file.errorString();
#ifdef Q_OS_UNIX
    // Some file systems report a full disk only when the data reach it.
    if (written && ::fsync(file.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        cause = QString::fromLocal8Bit(std::strerror(errno));
        written = false;
    }
#endif
    file.close();
    return written;
}
} // namespace

void OutputFile::stage()
{
    if (!m_open || m_staged)
        return;
    // An opened file exists after its season even when nothing was written to it.
    if (m_pending.isEmpty() && !m_replace && QFileInfo(m_path).isFile())
        return;
    if (m_replace) {
        // A file started anew keeps its old contents until the rename in settle().
        QFile file(temporaryPath());
        QString cause;
        if (!writeAll(file, QIODevice::WriteOnly | QIODevice::Truncate, m_pending, cause)) {
            QFile::remove(temporaryPath());
            cannotWrite(cause);
        }
    } else {
        // Appending writes only this season's block, so a long run writes each byte once.
        m_createdByStage = !QFileInfo::exists(m_path);
        QFile file(m_path);
        QString cause;
        if (!writeAll(file, QIODevice::WriteOnly | QIODevice::Append, m_pending, cause)) {
            putBack();
            cannotWrite(cause);
        }
    }
    m_staged = true;
}

void OutputFile::settle()
{
    if (!m_staged)
        return;
    if (m_replace) {
        if (const platform::Status status = platform::replaceFile(temporaryPath(), m_path);
            !status) {
            m_staged = false;
            cannotWrite(platform::failureCause(status));
        }
        m_committedSize = 0;
        m_replace = false;
    }
    m_committedSize += m_pending.size();
    m_pending.clear();
    m_staged = false;
    m_createdByStage = false;
}

void OutputFile::rollBack()
{
    if (!m_staged)
        return;
    if (m_replace)
        QFile::remove(temporaryPath());
    else
        putBack();
    m_staged = false;
}

void OutputFile::putBack()
{
    // A file the append made goes again: an empty output would read as a run without rows.
    if (m_createdByStage) {
        QFile::remove(m_path);
        m_createdByStage = false;
        return;
    }
    std::error_code ignored;
    if (QFileInfo(m_path).isFile())
        std::filesystem::resize_file(m_path.toStdString(),
                                     static_cast<std::uintmax_t>(m_committedSize), ignored);
}

void OutputFile::commit()
{
    stage();
    settle();
}

void OutputFile::remove()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
    m_open = false;
    m_known = false;
    m_staged = false;
    m_replace = false;
    m_createdByStage = false;
    m_committedSize = 0;
    m_pending.clear();
}

} // namespace kelmar::output
