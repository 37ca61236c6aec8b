// Anchors the editor library so it links before its first windows land.
namespace VorrelEditor { int EditorLibraryAnchor = 0; }
