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

inline fentro::document::Document readDocument(const QByteArray &bytes)
{
    fentro::document::Document doc;
    for (fentro::document::Section &s : doc.sections)
        s.reset(0, 0);
    fentro::atfile::placeInto(doc, fentro::atfile::readBytes(bytes));
    return doc;
}

inline QByteArray saved(fentro::document::Document doc,
                        const QString &date = QStringLiteral("! File last edited"))
{
    fentro::document::FillWithZeros(doc);
    QByteArray bytes;
    const platform::Status status = fentro::atfile::writeBytes(doc, date, bytes);
    EXPECT_TRUE(status.ok) << status.message.toStdString();
    return bytes;
}

} // namespace observedtest
