#!/usr/bin/env bash
# Renders every window and picture of the console to PNG on Qt's offscreen platform (no
# display needed) and copies them to docs/pictures/, where the README shows them:
#   main_window.png     the main window on a show, a submaster focused, a bump latched
#   event_list.png      the Event List window playing, one list disabled (a stand-in table)
#   cue_list.png        the Cue List on the demo show, one row selected
#   device_manager.png  the Device Manager on the demo show, a series of spots dragged out
#   cue_editor_moving_head.png, cue_editor_dimmer.png
#                       the Cue Editor on the demo's spots circling and on its dimmers
#   template_editor.png the Template Editor on the built-in moving head, its mode control
#                       selected
#   artwork_sheet.png   every picture the live controls, menus and tool strip use
#   menu_style.png      a menu in the console's look
#   dialogs/*.png       Assign Cue, the crossfaders' Assign Cue, Enter Cue Number,
#                       DMX Input Settings, About; the Template Editor's property
#                       dialogs (fader, select, position, mode) and its Save As
#   widgets/*.png       each live control in its states
#   diag_output.png, diag_input.png, diag_smpte.png
#                       J4Diag's three pages on the simulated interface: a channel of
#                       DMX 2 set, DMX input arriving, timecode read at 25 fps
#   panel/skin_graphite_sheet.png, panel/skin_daylight_sheet.png
#                       every picture of the panel's two default skins
#   panel/panel_graphite.png, panel/panel_daylight.png
#                       the performance panel's window in mid-show on each shipped skin
#   panel/splash.png    the panel's splash window
#   panel/dialogs/*.png the panel's Save Sequence, function-key, Edit Cues, Assign Cues,
#                       About, beat plug-in and MIDI Setup dialogs
# BUILD=DIR uses an existing build tree instead of building ./build.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
if [ -z "${BUILD:-}" ]; then "$top/scripts/build.sh"; fi
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure \
  -R 'MainWindowTest.Picture|Artwork|ConsoleMenuStyle|WidgetPictures|Dialog.*Picture|Picture|TemplateDialogs|ShippedSkins' > /dev/null
out="$top/docs/pictures"
rm -rf "$out"
mkdir -p "$out/dialogs" "$out/widgets"
cp ui/main_window/main_window.png ui/cue_list/cue_list.png ui/artwork/artwork_sheet.png \
  ui/framework/menu_style.png ui/event_list/event_list.png \
  ui/device_manager/device_manager.png "$out/"
cp ui/cue_editor/cue_editor_moving_head.png ui/cue_editor/cue_editor_dimmer.png "$out/"
cp ui/dialogs/pictures/*.png "$out/dialogs/"
cp ui/template_editor/pictures/template_editor.png "$out/"
cp ui/template_editor/pictures/properties_*.png ui/template_editor/pictures/template_save_as.png \
  "$out/dialogs/"
cp ui/widgets/pngs/*.png "$out/widgets/"
cp diag/tests/pictures/diag_output.png diag/tests/pictures/diag_input.png \
  diag/tests/pictures/diag_smpte.png "$out/"
mkdir -p "$out/panel"
for skin in graphite daylight; do
  tools/skinbuilder/j4_skinbuilder --sheet "$top/data/skins/$skin.json" "$out/panel/skin_${skin}_sheet.png"
done
cp panel/app/tests/pictures/panel_graphite.png panel/app/tests/pictures/panel_daylight.png \
  panel/app/tests/pictures/splash.png "$out/panel/"
mkdir -p "$out/panel/dialogs"
cp panel/dialogs/pictures/*.png "$out/panel/dialogs/"
echo "pictures in $out:"
find "$out" -name '*.png' | sort | sed "s|$top/||"
