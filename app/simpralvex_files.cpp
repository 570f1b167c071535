// Project files (".INS") and CNC export handlers of the main window.
//
// Not built yet: until the project-file and CNC-export handlers are added
// here, these four buttons do nothing.

#include "app/simpralvex.h"

namespace pralvex {

void SimPralvex::on_impInsBtn_clicked() {}
void SimPralvex::on_expInsBtn_clicked() {}
void SimPralvex::on_schExpCncBtn_clicked() {}
void SimPralvex::on_objExpCncBtn_clicked() {}

}  // namespace pralvex
