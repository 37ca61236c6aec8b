// Anchors the game's component library so it links before its first component lands.
int KethraGameLibraryAnchor = 0;
