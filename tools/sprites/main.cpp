// Makes the game's icons: rankfire_sprites DIR writes every one as a 128 x 128 RGBA PNG file into DIR, the same
// bytes on every run, and says what it made.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/render/FrameCapture.h"
#include "tools/sprites/Icons.h"

namespace {

struct Icon {
    const char* name;
    // A plain function pointer, so the table holds no pictures: each is painted when main's loop
    // calls it and freed once its file is written.
    sprites::Picture (*make)();
};

// A new icon needs just a row here, as the loop and the final count follow the array. Names must
// differ, since each becomes a file name in the same folder.
const Icon kIcons[] = {
    {"SkinIconGuy", sprites::SkinIconGuy},     {"SkinIconNinja", sprites::SkinIconNinja},
    {"SkinIconRobot", sprites::SkinIconRobot}, {"SkinIconKnight", sprites::SkinIconKnight},
    {"SkinIconAlien", sprites::SkinIconAlien}, {"SkinIconGold", sprites::SkinIconGold},
    {"LockIcon", sprites::LockIcon},           {"NextLocationIcon", sprites::NextLocationIcon},
    {"LocationIconPlaza", sprites::LocationIconPlaza}, {"LocationIconRoad", sprites::LocationIconRoad},
    {"LocationIconYard", sprites::LocationIconYard},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rankfire_sprites DIR\nwrites the game's icons into DIR as PNG files\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    // With an error code the call reports failure here instead of throwing; a folder that already
    // exists is no error, so reruns go on.
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made) {
        std::fprintf(stderr, "rankfire_sprites: cannot make the folder %s: %s\n", dir.c_str(), made.message().c_str());
        return 1;
    }
    int failures = 0;
    for (const Icon& icon : kIcons) {
        const std::string file = (dir / (std::string(icon.name) + ".png")).string();
        try {
            engine::WritePng(icon.make().Image(), file);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "rankfire_sprites: %s\n", e.what());
            // One failed icon doesn't stop the rest, but it turns the exit code to 1.
            ++failures;
            continue;
        }
        // The size is read back from disk, so this must follow the write. The longest name,
        // LocationIconPlaza.png, has 21 characters and fits the 22 wide column.
        std::printf("%-22s %6ju bytes\n", (std::string(icon.name) + ".png").c_str(), std::filesystem::file_size(file));
    }
    std::printf("%zu icons\n", std::size(kIcons));
    return failures == 0 ? 0 : 1;
}
