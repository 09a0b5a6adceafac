#pragma once
// The backgrounds of a skin: the window's face (General "Background": the window's
// outline with transparent rounded corners, the title, the plates of the General,
// Grandmaster, Random, Sequences and Pages panels with their headings and the recessed
// wells behind their labels) and the plates of the crossfader and chaser panels in
// their Active and InActive looks.
//
// The face also carries InActive plates under the crossfader and chaser panels, so the
// window looks whole before those panels draw and wherever they redraw from it.
//
// Threads: text needs fonts, so it runs where a QGuiApplication exists.

#include <vector>

#include <QImage>
#include <QRect>
#include <QString>

#include "tools/skinbuilder/skin_layout.h"

namespace j4::tools::skinbuilder {

[[nodiscard]] QImage windowFace(const SkinLayout& layout);

// A crossfader or chaser plate of `size` headed `caption`, with wells at `wells` and
// small headings `notes` (relative to the plate). The Active look has a lit frame and
// heading.
[[nodiscard]] QImage panelPlate(const SkinLayout& layout, QSize size, const QString& caption,
                                const std::vector<QRect>& wells, const std::vector<Note>& notes,
                                bool active);

// The label wells of one crossfader or chaser panel, relative to its plate.
[[nodiscard]] std::vector<QRect> crossfaderWells(const CrossfaderLayout& l);
[[nodiscard]] std::vector<QRect> chaserWells(const ChaserLayout& l);

}  // namespace j4::tools::skinbuilder
