/*
 * Lists the ten description and address pairs a fresh config.dat starts with.
 */
#pragma once

#include <QString>

#include <array>

// The ten sites of a fresh config.dat: well-known sites made for young children.
struct DefaultSite
{
    // Both point at string literals, which last for the whole run, so the table can be a constexpr
    // constant.
    const char *description;
    const char *address;
};

constexpr std::array<DefaultSite, 10> kDefaultSites = {{
    {"PBS KIDS", "http://pbskids.org/"},
    {"Sesame Street", "http://www.sesamestreet.org/"},
    {"Nat Geo Kids", "http://kids.nationalgeographic.com/"},
    {"NASA Kids' Club", "http://www.nasa.gov/kidsclub/"},
    {"Starfall", "http://www.starfall.com/"},
    {"CBeebies", "http://www.bbc.co.uk/cbeebies/"},
    {"Storyline Online", "http://www.storylineonline.net/"},
    {"Highlights Kids", "http://www.highlightskids.com/"},
    {"Seussville", "http://www.seussville.com/"},
    {"ABCya!", "http://www.abcya.com/"},
}};
