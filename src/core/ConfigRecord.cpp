#include "core/ConfigRecord.h"

#include "core/TextCodec.h"

#include <cstring>

namespace {

struct Cursor
{
    char *at;
    template <std::size_t N> void put(const std::array<char, N> &f)
    {
        std::memcpy(at, f.data(), N);
        at += N;
    }
    void put(quint8 b) { *at++ = char(b); }
};

struct Reader
{
    const char *at;
    template <std::size_t N> void get(std::array<char, N> &f)
    {
        std::memcpy(f.data(), at, N);
        at += N;
    }
    void get(quint8 &b) { b = quint8(*at++); }
};

} // namespace

ConfigRecord ConfigRecord::blank()
{
    ConfigRecord r;
    r.strPassword.fill(' ');
    r.strSiteAddress.fill(' ');
    r.strDescription.fill(' ');
    r.strImageFile.fill(' ');
    return r;
}

QByteArray ConfigRecord::toBytes() const
{
    QByteArray out(Size, Qt::Uninitialized);
    writeTo(out.data());
    return out;
}

void ConfigRecord::writeTo(char *out) const
{
    Cursor c{out};
    c.put(bytDisableDesktop);
    c.put(bytDisableShortcuts);
    c.put(bytSubdomainRestriction);
    c.put(bytPasswordToExit);
    c.put(bytReserved1);
    c.put(abytReserved2);
    c.put(strPassword);
    c.put(abytReserved3);
    c.put(abytReserved4);
    c.put(strSiteAddress);
    c.put(strDescription);
    c.put(strImageFile);
    c.put(abytReserved5);
    c.put(abytReserved6);
    Q_ASSERT(c.at == out + Size);
}

ConfigRecord ConfigRecord::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() >= Size)
        return readFrom(bytes.constData());
    QByteArray full = blank().toBytes();
    std::memcpy(full.data(), bytes.constData(), std::size_t(bytes.size()));
    return readFrom(full.constData());
}

ConfigRecord ConfigRecord::readFrom(const char *data)
{
    ConfigRecord r;
    Reader in{data};
    in.get(r.bytDisableDesktop);
    in.get(r.bytDisableShortcuts);
    in.get(r.bytSubdomainRestriction);
    in.get(r.bytPasswordToExit);
    in.get(r.bytReserved1);
    in.get(r.abytReserved2);
    in.get(r.strPassword);
    in.get(r.abytReserved3);
    in.get(r.abytReserved4);
    in.get(r.strSiteAddress);
    in.get(r.strDescription);
    in.get(r.strImageFile);
    in.get(r.abytReserved5);
    in.get(r.abytReserved6);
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
