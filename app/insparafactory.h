#pragma once
// Creates the parameter page of a kind on the record (kind, objNo) of `ws`.
// Kind 0 gives the material page, 1..25 the machining kinds' pages; any other
// kind gives nullptr.
//
// Before calling, the caller follows the page-opening protocol: the main
// window's curKind is the kind and ws.lastObjNo[kind - 1] is objNo.

#include <QWidget>

#include "model/workspace.h"

namespace pralvex {

class AbstrInsPara;

AbstrInsPara* createInsPara(InsKind kind, QWidget* parent, Workspace& ws, int objNo);

// The factory the main window calls; tests put a factory of their own here.
using InsParaFactory = AbstrInsPara* (*)(InsKind kind, QWidget* parent, Workspace& ws, int objNo);

} // namespace pralvex
