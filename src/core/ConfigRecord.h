#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <array>

// One fixed 302-byte record of config.dat. Record 1 is both the header (the four
// flags and the password) and the "Home" entry; every record has this layout.
struct ConfigRecord
{
    static constexpr int Size = 302;

    // Field widths, in the order the fields are stored.
    static constexpr int PasswordWidth = 8;
    static constexpr int SiteAddressWidth = 80;
    static constexpr int DescriptionWidth = 30;
    static constexpr int ImageFileWidth = 80;

    quint8 bytDisableDesktop = 0;
    quint8 bytDisableShortcuts = 0;
    quint8 bytSubdomainRestriction = 0;
    quint8 bytPasswordToExit = 0;
    quint8 bytReserved1 = 0;
    std::array<char, 8> abytReserved2{};
    std::array<char, PasswordWidth> strPassword{};
    std::array<char, 40> abytReserved3{};
    std::array<char, 8> abytReserved4{};
    std::array<char, SiteAddressWidth> strSiteAddress{};
    std::array<char, DescriptionWidth> strDescription{};
    std::array<char, ImageFileWidth> strImageFile{};
    std::array<char, 3> abytReserved5{};
    std::array<char, 40> abytReserved6{};

    // A record built from nothing: zero flags and reserved bytes, blank text fields.
    static ConfigRecord blank();

    QByteArray toBytes() const;
    // The same into Size bytes at out, and from Size bytes at data.
    void writeTo(char *out) const;
    static ConfigRecord readFrom(const char *data);
    // Bytes beyond the given ones (a record cut short) are taken from blank().
    static ConfigRecord fromBytes(const QByteArray &bytes);

    // Text fields: the scrambled form, left-aligned, filled with spaces, cut at the width.
    template <std::size_t N>
    static void setField(std::array<char, N> &field, const QByteArray &scrambled)
    {
        field.fill(' ');
        const std::size_t n = std::min<std::size_t>(N, std::size_t(scrambled.size()));
        std::copy_n(scrambled.constData(), n, field.begin());
    }
    template <std::size_t N> static QByteArray field(const std::array<char, N> &f)
    {
        return QByteArray(f.data(), qsizetype(N));
    }

    // The decoded texts; each may throw AppError on a damaged field.
    QString password() const;
    QString siteAddress() const;
    QString description() const;
    QString imageFile() const;
    void setPassword(const QString &plain);
    void setSiteAddress(const QString &plain);
    void setDescription(const QString &plain);
    void setImageFile(const QString &plain);
};
