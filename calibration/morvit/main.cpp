// Stand-in for the outside genetic-coefficient calculator. It computes nothing: it records how
// it was started, so that the wizard's start can be checked. To "MorvitCalls.txt" in its start
// folder it appends one record: its arguments, the start folder, the batch file's first line
// and the number of rows under the batch's "@FILEX" header. Exit code 0, or 1 when the batch
// file (the first argument, in the start folder) is missing.
#include "platform/program_start.h"
#include "platform/text_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    platform::startProgram(QStringLiteral("Morvit"));
    const QStringList args = QCoreApplication::arguments().mid(1);
    const QString folder = QDir::currentPath();
    const QString batch = args.isEmpty() ? QString() : QDir(folder).filePath(args.first());

    std::vector<std::string> lines;
    const bool haveBatch = !batch.isEmpty() && platform::readTextLines(batch, lines).ok;
    int rows = 0;
    bool underHeader = false;
    for (const std::string &line : lines) {
        if (underHeader && !platform::rightTrimmed(line).empty())
            ++rows;
        underHeader = underHeader || line.rfind("@FILEX", 0) == 0;
    }

    QFile calls(QDir(folder).filePath(QStringLiteral("MorvitCalls.txt")));
    if (calls.open(QIODevice::Append)) {
        calls.write("Arguments : " + args.join(QLatin1Char(' ')).toLocal8Bit() + "\r\n");
        calls.write("Folder    : " + QFile::encodeName(folder) + "\r\n");
        calls.write("Batch     : " +
                    (haveBatch && !lines.empty() ? QByteArray::fromStdString(lines.front())
                                                 : QByteArray("(missing)")) +
                    "\r\n");
        calls.write("Rows      : " + QByteArray::number(rows) + "\r\n");
    }
    return haveBatch ? 0 : 1;
}
