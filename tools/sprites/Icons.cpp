#include "tools/sprites/Icons.h"

namespace sprites {

namespace {

constexpr Rgb kWhite = Hex(0xFFFFFF);
constexpr Rgb kBlack = Hex(0x141414);

// Where a unit's parts sit in its icon: the same figure for every skin, so that the row of cells reads alike.
const Shape kRoundBody = RoundedBox({34, 64}, {94, 124}, 24);
const Shape kHands = Union({Disc({27, 98}, 10), Disc({101, 98}, 10)});
const Shape kHead = Disc({64, 40}, 25);

// Body, hands and head, each in its colour, head last as it is in front.
Picture Figure(const Shape& body, Rgb bodyColour, Rgb handColour, const Shape& head, Rgb headColour) {
    Picture p(kIconSide);
    p.FillOutlined(body, bodyColour);
    p.FillOutlined(kHands, handColour);
    p.FillOutlined(head, headColour);
    return p;
}

}  // namespace

Picture SkinIconGuy() { return Figure(kRoundBody, Hex(0x2D7FF9), Hex(0xF1C27D), kHead, Hex(0xF1C27D)); }

Picture SkinIconNinja() {
    Picture p = Figure(kRoundBody, Hex(0x24242C), Hex(0x24242C), kHead, Hex(0x24242C));
    // The band round the head at eye height, its knot's tail flying to the side.
    p.Fill(Union({RoundedBox({38, 33}, {90, 44}, 3), Triangle({86, 36}, {110, 28}, {104, 46})}), Hex(0xD32F2F));
    return p;
}

Picture SkinIconRobot() {
    Picture p(kIconSide);
    p.FillOutlined(RoundedBox({30, 62}, {98, 124}, 6), Hex(0x9EA7B0));
    p.FillOutlined(Union({Disc({23, 98}, 10), Disc({105, 98}, 10)}), Hex(0x9EA7B0));
    p.FillOutlined(RoundedBox({38, 12}, {90, 58}, 5), Hex(0xC7CED6));
    p.Fill(RoundedBox({44, 27}, {84, 38}, 3), Hex(0x3DE0FF));
    return p;
}

Picture SkinIconKnight() {
    Picture p = Figure(kRoundBody, Hex(0xC0C6CC), Hex(0x8C939A), RoundedBox({40, 17}, {88, 64}, 10), Hex(0x8C939A));
    p.Fill(RoundedBox({46, 35}, {82, 41}, 2), Hex(0x3A3F45));  // the helmet's eye slit
    p.FillOutlined(Triangle({64, 3}, {52, 21}, {76, 21}), Hex(0xC62828));
    return p;
}

Picture SkinIconAlien() {
    Picture p = Figure(kRoundBody, Hex(0x5DBB4C), Hex(0x5DBB4C), Disc({64, 38}, 32), Hex(0x8EE07A));
    p.Fill(Union({Disc({51, 40}, 7), Disc({77, 40}, 7)}), kBlack);
    return p;
}

Picture SkinIconGold() {
    Picture p = Figure(kRoundBody, Hex(0xE6B422), Hex(0xF5D061), Disc({64, 44}, 23), Hex(0xF5D061));
    // A band with three points.
    p.FillOutlined(Union({RoundedBox({43, 19}, {85, 29}, 2), Triangle({43, 22}, {49, 5}, {56, 22}),
                          Triangle({56, 22}, {64, 3}, {72, 22}), Triangle({72, 22}, {79, 5}, {85, 22})}),
                   Hex(0xFFD700), 2.0f);
    return p;
}

Picture LockIcon() {
    Picture p(kIconSide);
    p.Fill(Stroke(RoundedBox({42, 14}, {86, 80}, 22), 11), kWhite);  // the shackle; its lower half is covered
    p.Fill(RoundedBox({26, 56}, {102, 120}, 10), kWhite);
    p.Erase(Union({Disc({64, 81}, 8), RoundedBox({60, 81}, {68, 102}, 2)}));
    return p;
}

Picture NextLocationIcon() {
    Picture p(kIconSide);
    p.Fill(RoundedBox({28, 8}, {37, 120}, 4), kWhite);
    p.Fill(Triangle({37, 12}, {110, 37}, {37, 62}), kWhite);
    p.Fill(RoundedBox({16, 112}, {50, 122}, 4), kWhite);
    return p;
}

Picture LocationIconPlaza() {
    Picture p(kIconSide);
    p.FillOutlined(RoundedBox({8, 92}, {120, 122}, 8), Hex(0xD4B27A));   // the basin
    p.Fill(RoundedBox({16, 90}, {112, 100}, 4), Hex(0x4FA8E0));          // its water
    p.FillOutlined(RoundedBox({56, 50}, {72, 96}, 3), Hex(0xC49A5E));    // the column
    p.FillOutlined(RoundedBox({34, 44}, {94, 56}, 6), Hex(0xD4B27A));    // the bowl
    p.Fill(Union({Disc({64, 28}, 11), Disc({46, 34}, 7), Disc({82, 34}, 7)}), Hex(0x7CC8F2));  // the jet
    return p;
}

Picture LocationIconRoad() {
    Picture p(kIconSide);
    p.FillOutlined(RoundedBox({59, 70}, {69, 124}, 2), Hex(0x8C939A));  // the post
    p.FillOutlined(Triangle({64, 4}, {6, 100}, {122, 100}), Hex(0xD32F2F));
    p.Fill(Triangle({64, 30}, {28, 88}, {100, 88}), kWhite);
    p.Fill(Union({RoundedBox({59, 44}, {69, 72}, 3), Disc({64, 80}, 5)}), kBlack);  // "watch out"
    return p;
}

Picture LocationIconYard() {
    Picture p(kIconSide);
    p.FillOutlined(Union({Disc({16, 100}, 14), Disc({112, 100}, 14)}), Hex(0x2F6B2A));  // hedges either side
    p.FillOutlined(RoundedBox({24, 58}, {104, 122}, 3), Hex(0x9A6A3C));                 // the shed's walls
    p.FillOutlined(Triangle({64, 10}, {12, 62}, {116, 62}), Hex(0x6B3F22));             // its roof
    p.Fill(RoundedBox({52, 80}, {76, 122}, 2), Hex(0x5A3A1E));                          // the door
    p.Fill(Disc({71, 102}, 2.5f), Hex(0xE6B422));                                       // its knob
    return p;
}

}  // namespace sprites
