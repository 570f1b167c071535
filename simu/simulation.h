#pragma once
// What the main window's "Shape" command needs from the simulation view:
// one view inside a host widget, showing the finished state of one object
// on its workpiece.

#include "model/workspace.h"
#include "simu/inssimu.h"

class QWidget;

namespace pralvex {

// Shows object (kind, objNo) in the simulation view inside `host`: the view
// is the host's InsSimu child (created on first use, filling the host's
// layout), handed the workpiece of `ws`, its scene rebuilt from the object's
// record, point lists and text (drawPreview), and repainted. Returns the
// view, or nullptr for a host or object that names nothing.
// "Escape" needs nothing from the view: the scene stays until the next call.
InsSimu* showSimulation(QWidget* host, InsKind kind, int objNo, const Workspace& ws,
                        const SideData& side);

} // namespace pralvex
