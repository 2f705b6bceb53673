// The text codec both ways: any bytes as a stored field, any text as typed.
#include "FuzzCheck.h"

#include "core/AppError.h"
#include "core/TextCodec.h"

#include <QString>

#include <cstdint>

namespace {

// Bytes from the file: decoded or refused as damaged. What decodes is a text the
// list can hold, so storing it again gives bytes that read the same.
void checkStored(const QByteArray &bytes)
{
    QString text;
    try {
        text = TextCodec::decode(bytes);
    } catch (const AppError &e) {
        FUZZ_CHECK(e.number == ErrorNumber::InvalidProcedureCall);
        return;
    }
    FUZZ_CHECK(text == TextCodec::trimSpaces(text));
    FUZZ_CHECK(text.size() <= bytes.size());
    try {
        FUZZ_CHECK(TextCodec::decode(TextCodec::encode(text)) == text);
    } catch (const AppError &e) {
        // Refused on storing, with a message naming the character.
        FUZZ_CHECK(e.number == ErrorNumber::InvalidProcedureCall);
        FUZZ_CHECK(e.description.contains(QStringLiteral("U+")));
    }
}

// A typed text: stored and read back as typed (without its outer spaces), or
// refused with a message that names the character.
void checkTyped(const QString &typed)
{
    QByteArray stored;
    try {
        stored = TextCodec::encode(typed);
    } catch (const AppError &e) {
        FUZZ_CHECK(e.number == ErrorNumber::InvalidProcedureCall);
        FUZZ_CHECK(e.description.contains(QStringLiteral("U+")));
        return;
    }
    FUZZ_CHECK(stored == TextCodec::trimSpaceBytes(stored));
    FUZZ_CHECK(TextCodec::decode(stored) == TextCodec::trimSpaces(typed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    const QByteArray data(reinterpret_cast<const char *>(bytes), qsizetype(size));
    checkStored(data);
    // The same bytes as typed text: as UTF-8, and byte by byte as Latin-1, which
    // reaches every code of the code page's range directly.
    checkTyped(QString::fromUtf8(data));
    checkTyped(QString::fromLatin1(data));
    return 0;
}
