/*
 * Converts a ConfigRecord to and from its 302 stored bytes by copying the packed struct whole,
 * checked at compile time against the record's offsets, and turns its four text fields between
 * plain text and their stored form through TextCodec. blank() gives the filler that fromBytes()
 * uses to complete a short record.
 */
#include "core/ConfigRecord.h"

#include "core/TextCodec.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

ConfigRecord ConfigRecord::blank()
{
    ConfigRecord r;
    // Only the four text fields are set; the flags and reserved bytes keep their zero
    // initialisers.
    r.strPassword.fill(' ');
    r.strSiteAddress.fill(' ');
    r.strDescription.fill(' ');
    r.strImageFile.fill(' ');
    return r;
}

QByteArray ConfigRecord::toBytes() const
{
    // The buffer needs no clearing: writeTo() fills all Size bytes.
    QByteArray out(Size, Qt::Uninitialized);
    writeTo(out.data());
    return out;
}

// The struct is the record: its fields stand at the record's offsets, packed,
// so a record is copied whole.
static_assert(std::is_trivially_copyable_v<ConfigRecord>);
static_assert(sizeof(ConfigRecord) == ConfigRecord::Size);
static_assert(offsetof(ConfigRecord, bytReserved1) == 4);
static_assert(offsetof(ConfigRecord, abytReserved2) == 5);
static_assert(offsetof(ConfigRecord, strPassword) == 13);
static_assert(offsetof(ConfigRecord, abytReserved3) == 21);
static_assert(offsetof(ConfigRecord, abytReserved4) == 61);
static_assert(offsetof(ConfigRecord, strSiteAddress) == 69);
static_assert(offsetof(ConfigRecord, strDescription) == 149);
static_assert(offsetof(ConfigRecord, strImageFile) == 179);
static_assert(offsetof(ConfigRecord, abytReserved5) == 259);
static_assert(offsetof(ConfigRecord, abytReserved6) == 262);

void ConfigRecord::writeTo(char *out) const
{
    std::memcpy(out, this, Size);
}

ConfigRecord ConfigRecord::fromBytes(const QByteArray &bytes)
{
    // Longer input is not rejected: only its first Size bytes are read. For 150 bytes, bytes 0 to
    // 149 come from the input (ending at the first byte of strDescription) and the rest from
    // blank(): spaces for the remaining text bytes, zeros for the reserved ones.
    if (bytes.size() >= Size)
        return readFrom(bytes.constData());
    QByteArray full = blank().toBytes();
    std::memcpy(full.data(), bytes.constData(), std::size_t(bytes.size()));
    return readFrom(full.constData());
}

ConfigRecord ConfigRecord::readFrom(const char *data)
{
    ConfigRecord r;
    std::memcpy(&r, data, Size);
    return r;
}

QString ConfigRecord::password() const
{
    return TextCodec::decode(field(strPassword));
}
QString ConfigRecord::siteAddress() const
{
    return TextCodec::decode(field(strSiteAddress));
}
QString ConfigRecord::description() const
{
    return TextCodec::decode(field(strDescription));
}
QString ConfigRecord::imageFile() const
{
    return TextCodec::decode(field(strImageFile));
}

void ConfigRecord::setPassword(const QString &plain)
{
    setField(strPassword, TextCodec::encode(plain));
}
void ConfigRecord::setSiteAddress(const QString &plain)
{
    setField(strSiteAddress, TextCodec::encode(plain));
}
void ConfigRecord::setDescription(const QString &plain)
{
    setField(strDescription, TextCodec::encode(plain));
}
void ConfigRecord::setImageFile(const QString &plain)
{
    setField(strImageFile, TextCodec::encode(plain));
}
