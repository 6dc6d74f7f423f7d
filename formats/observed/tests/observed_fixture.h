#pragma once
// What the A and T file tests share: the demo's files, a document read from bytes, and the bytes
// a document saves to.
#include "formats/observed/atfile.h"
#include "formats/observed/document.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace observedtest
{

inline QByteArray demoFile(const QString &name)
{
    QFile f(QStringLiteral(KAVEL_SOURCE_DIR "/demo/Maize/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

inline observed::Document readDocument(const QByteArray &bytes)
{
    observed::Document doc;
    for (observed::Section &s : doc.sections)
        s.reset(0, 0);
    observed::placeInto(doc, observed::readBytes(bytes));
    return doc;
}

inline QByteArray saved(observed::Document doc,
                        const QString &date = QStringLiteral("! File last edited"))
{
    observed::FillWithZeros(doc);
    QByteArray bytes;
    const platform::Status status = observed::writeBytes(doc, date, bytes);
    EXPECT_TRUE(status.ok) << status.message.toStdString();
    return bytes;
}

} // namespace observedtest
