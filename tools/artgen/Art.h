#pragma once

#include <filesystem>

#include "tools/artgen/ArtWriter.h"

namespace artgen {

// Atlas folders.
inline constexpr const char* kGameAtlas = "Tex/gamesceneui";

void drawBubbles(ArtWriter& w);         // every bubble kind, overlays, dots
void drawBoardPieces(ArtWriter& w);     // bucket, pegs, top line, goal icons, banners
void drawHud(ArtWriter& w);             // the level HUD pieces
void drawKit(ArtWriter& w);             // buttons, panels, toggles, bars, icons
void drawDialogPieces(ArtWriter& w);    // level dialogs and shop: stars, cards, badges, pictures
void drawMapPieces(ArtWriter& w);       // level buttons and map marks
void drawAnimations(ArtWriter& w);      // the sixteen frame animations
void drawCharacters(ArtWriter& w);      // kitten and girl parts
void drawPictures(ArtWriter& w);        // backgrounds, particles, loading and title art
void drawTeachPictures(ArtWriter& w);   // tutorial pictures (after the board frames)
void drawFontPictures(ArtWriter& w);    // character-map strips for number labels
void drawMapDialogArt(ArtWriter& w);    // the map dialogs' pictures
void drawSocialPanelArt(ArtWriter& w);  // friend pickers' rows, share panels' cards
void drawSidePanel(ArtWriter& w);       // the map's side panel, its tabs and rows
void drawStoryArt(ArtWriter& w);        // the story panel and portraits (after the characters)
void drawSocialArt(ArtWriter& w);       // connect popups' pictures and the friends' portraits
// The map pictures with the road, and the map's button layout under res/data.
void drawMapRoad(ArtWriter& w, const std::filesystem::path& artRoot);

}  // namespace artgen
