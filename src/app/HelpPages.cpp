/*
 * Ties each dialog to the help page that documents it and to the accessor that hands out the
 * dialog, all in one constant table. FormHelpPages builds the table on its first call and returns
 * the same one afterwards; FormHelpPageOf searches it by form name and gives back the page, or an
 * empty string. Nothing here opens a page or shows a form: the caller joins the page name to the
 * help folder, and calls a row's open pointer when it wants the form itself. The long include list
 * is there because each row names an accessor from another subsystem.
 */
#include "app/HelpPages.h"

#include <algorithm>

#include "analysis/forms/FrmEjouken.h"
#include "analysis/forms/FrmFjouken.h"
#include "app/FrmStart.h"
#include "app/OptionRuns.h"
#include "catalog/forms/FrmZlkMaterial.h"
#include "catalog/forms/FrmZlkSection.h"
#include "design/forms/FrmMKentei.h"
#include "design/forms/FrmMOutClipping.h"
#include "design/forms/FrmSDControlM.h"
#include "design/forms/FrmSDMaterialM.h"
#include "design/forms/FrmSDSectionDataM.h"
#include "diagrams/forms/FrmForceBase.h"
#include "diagrams/forms/FrmModeDgm.h"
#include "edit/FrmEqualDisplacement.h"
#include "edit/FrmGridMakeS.h"
#include "edit/FrmListFiles.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmMemberJoint.h"
#include "edit/FrmMemberPropertyCopy.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmNodeLoadModify.h"
#include "edit/FrmNodeMove.h"
#include "edit/FrmNodePropertyCopy.h"
#include "edit/FrmSection.h"
#include "edit/FrmSupCon.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "loads/floor/forms/FrmPlaneLoadBatch.h"
#include "loads/floor/forms/FrmPlaneLoadCondition.h"
#include "loads/floor/forms/FrmPlaneLoadInf.h"
#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmEQLoadCalcS.h"
#include "loads/forms/FrmLoadCase.h"
#include "loads/forms/FrmLoadCaseSelect.h"
#include "loads/forms/FrmLoadDisplayOptions.h"
#include "loads/forms/FrmMassNoEdit.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "loads/forms/FrmNodeWeightCalc.h"
#include "output/Frm3DOutMain.h"
#include "output/Frm3DOutPrintSet.h"
#include "output/FrmClippingNM.h"
#include "output/FrmPrinterCondition.h"
#include "output/ListPrinting.h"
#include "output/ResultListOut.h"
#include "view/forms/FrmDispCondition.h"
#include "view/forms/FrmDispProperty.h"
#include "view/forms/FrmDispTerm2.h"
#include "view/forms/FrmDispTurning.h"
#include "view/forms/FrmMemberShow.h"
#include "view/forms/FrmRendering.h"
#include "view/forms/FrmSupConDisp.h"
#include "view/forms/RangeDialogs.h"

namespace zelk::app {

// The table is a local static, so it is built when first asked for and not during program start,
// and C++ makes that first build happen once even if two threads arrive together. Callers get a
// const reference that stays valid until static objects are destroyed at exit, so they may keep
// pointers to rows. Because both strings in a row are literals, a row owns nothing and can be
// copied freely.
const std::vector<FormHelp>& FormHelpPages() {
  // To add a form, write its name exactly as callers will ask for it, its page with the leading
  // backslash, and a lambda returning its accessor's result. The backslash matters because the
  // page is appended directly to the help folder: folder "C:\Help" and "\Z75-06-02.mht" make
  // "C:\Help\Z75-06-02.mht". Each lambda captures nothing, which is what lets it convert to the
  // plain function pointer in FormHelp, and it spells out forms::Form& so that it returns the form
  // itself as its base class and not a copy. Building the table calls no accessor. Several forms
  // may share a page.
  static const std::vector<FormHelp> pages = {
      {"frm3DOutCRT", "\\Z75-06-08.mht", []() -> forms::Form& { return zelk::output::frm3DOutCRT(); }},
      {"frm3DOutMain", "\\Z75-06-08.mht", []() -> forms::Form& { return zelk::output::frm3DOutMain(); }},
      {"frm3DOutPrintSet", "\\Z75-06-08.mht", []() -> forms::Form& { return zelk::output::frm3DOutPrintSet(); }},
      {"frmClippingNM", "\\Z75-06-09.mht", []() -> forms::Form& { return zelk::output::frmClippingNM(); }},
      {"frmDispCondition", "\\Z75-06-02.mht", []() -> forms::Form& { return zelk::view::frmDispCondition(); }},
      {"frmDispProperty", "\\Z75-06-02.mht", []() -> forms::Form& { return zelk::view::frmDispProperty(); }},
      {"frmDispTerm2", "\\Z75-06-02.mht", []() -> forms::Form& { return zelk::view::frmDispTerm2(); }},
      {"frmDispTurning", "\\Z75-06-02.mht", []() -> forms::Form& { return zelk::view::frmDispTurning(); }},
      {"frmEQForceS", "\\L75-03.mht", []() -> forms::Form& { return zelk::loads::frmEQForceS(); }},
      {"frmEQLoadCalcS", "\\L75-03.mht", []() -> forms::Form& { return zelk::loads::frmEQLoadCalcS(); }},
      {"frmEjouken", "\\E75-03.mht", []() -> forms::Form& { return zelk::analysis::frmEjouken(); }},
      {"frmEqualDisplacement", "\\Z75-05-05.mht", []() -> forms::Form& { return zelk::edit::frmEqualDisplacement(); }},
      {"frmFEMAna", "\\E75-02.mht", []() -> forms::Form& { return zelk::app::frmFEMAna(); }},
      {"frmFjouken", "\\F75-03.mht", []() -> forms::Form& { return zelk::analysis::frmFjouken(); }},
      {"frmForceBase", "\\Z75-06-09.mht", []() -> forms::Form& { return zelk::diagrams::frmForceBase(); }},
      {"frmGridMakeS", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmGridMakeS(); }},
      {"frmListPrintCondition", "\\Z75-06-08.mht", []() -> forms::Form& { return zelk::output::frmListPrintCondition(); }},
      {"frmListShow", "\\Z75-06-08.mht", []() -> forms::Form& { return zelk::output::frmListShow(); }},
      {"frmLoadCase", "\\Z75-06-07.mht", []() -> forms::Form& { return zelk::loads::frmLoadCase(); }},
      {"frmLoadCaseSelect", "\\Z75-06-07.mht", []() -> forms::Form& { return zelk::loads::frmLoadCaseSelect(); }},
      {"frmMAna", "\\M75-02.mht", []() -> forms::Form& { return zelk::app::frmMAna(); }},
      {"frmMKentei", "\\Z75-06-09.mht", []() -> forms::Form& { return zelk::design::frmMKentei(); }},
      {"frmMOutClipping", "\\M75-02.mht", []() -> forms::Form& { return zelk::design::frmMOutClipping(); }},
      {"frmMassNoEdit", "\\L75-03.mht", []() -> forms::Form& { return zelk::loads::frmMassNoEdit(); }},
      {"frmMemberCopy", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmMemberCopy(); }},
      {"frmMemberDel", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmMemberDel(); }},
      {"frmMemberDivide", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmMemberDivide(); }},
      {"frmMemberFile", "\\Z75-06-01.mht", []() -> forms::Form& { return zelk::edit::frmMemberFile(); }},
      {"frmMemberInf", "\\Z75-05-10.mht", []() -> forms::Form& { return zelk::edit::frmMemberInf(); }},
      {"frmMemberJoint", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmMemberJoint(); }},
      {"frmMemberLoad1S", "\\Z7-05-19.mht", []() -> forms::Form& { return zelk::loads::frmMemberLoad1S(); }},
      {"frmMemberLoadCondition", "\\Z75-06-02.mht", []() -> forms::Form& { return zelk::loads::frmMemberLoadCondition(); }},
      {"frmMemberPropertyCopy", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmMemberPropertyCopy(); }},
      {"frmMemberShow", "\\Z75-06-02.mht", []() -> forms::Form& { return zelk::view::frmMemberShow(); }},
      {"frmModeDgm", "\\Z75-06-09.mht", []() -> forms::Form& { return zelk::diagrams::frmModeDgm(); }},
      {"frmNodeDel", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmNodeDel(); }},
      {"frmNodeFile", "\\Z75-06-01.mht", []() -> forms::Form& { return zelk::edit::frmNodeFile(); }},
      {"frmNodeInf", "\\Z75-05-02.mht", []() -> forms::Form& { return zelk::edit::frmNodeInf(); }},
      {"frmNodeLoad", "\\Z75-06-02.mht", []() -> forms::Form& { return zelk::loads::frmNodeLoad(); }},
      {"frmNodeLoadModify", "\\Z75-05-17.mht", []() -> forms::Form& { return zelk::edit::frmNodeLoadModify(); }},
      {"frmNodeMoveGroup", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmNodeMoveGroup(); }},
      {"frmNodeMovePoint", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmNodeMovePoint(); }},
      {"frmNodePropertyCopy", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmNodePropertyCopy(); }},
      {"frmNodeWeightCalc", "\\L75-03.mht", []() -> forms::Form& { return zelk::loads::frmNodeWeightCalc(); }},
      {"frmPlaneLoadCondition", "\\L75-03.mht", []() -> forms::Form& { return zelk::loads::frmPlaneLoadCondition(); }},
      {"frmPlaneLoadDel", "\\L75-03.mht", []() -> forms::Form& { return zelk::loads::frmPlaneLoadDel(); }},
      {"frmPlaneLoadInf", "\\L75-03.mht", []() -> forms::Form& { return zelk::loads::frmPlaneLoadInf(); }},
      {"frmPlaneLoadModify", "\\L75-03.mht", []() -> forms::Form& { return zelk::loads::frmPlaneLoadModify(); }},
      {"frmPrinterCondition", "\\Z75-06-01.mht", []() -> forms::Form& { return zelk::output::frmPrinterCondition(); }},
      {"frmRange12", "\\Z75-06-03.mht", []() -> forms::Form& { return zelk::view::frmRange12(); }},
      {"frmRangeXYZ", "\\Z75-06-03.mht", []() -> forms::Form& { return zelk::view::frmRangeXYZ(); }},
      {"frmRendering", "\\Z75-06-02.mht", []() -> forms::Form& { return zelk::view::frmRendering(); }},
      {"frmSDControlM", "\\M75-04-01.mht", []() -> forms::Form& { return zelk::design::frmSDControlM(); }},
      {"frmSDMaterialM", "\\M75-04-02.mht", []() -> forms::Form& { return zelk::design::frmSDMaterialM(); }},
      {"frmSDSectionDataM", "\\M75-04-03.mht", []() -> forms::Form& { return zelk::design::frmSDSectionDataM(); }},
      {"frmSection", "\\Z75-06-06.mht", []() -> forms::Form& { return zelk::edit::frmSection(); }},
      {"frmStart", "\\Z75-05-01.mht", []() -> forms::Form& { return zelk::app::frmStart(); }},
      {"frmSupCon", "\\Z75-05-04.mht", []() -> forms::Form& { return zelk::edit::frmSupCon(); }},
      {"frmSupConDisp", "\\Z75-06-02.mht", []() -> forms::Form& { return zelk::view::frmSupConDisp(); }},
      {"frmTRUSSInf", "\\Z80-1-05-11.mht", []() -> forms::Form& { return zelk::edit::frmTRUSSInf(); }},
      {"frmWallElementInf", "\\Z75-05-12.mht", []() -> forms::Form& { return zelk::edit::frmWallElementInf(); }},
      {"frmZLK_MATERIAL", "\\Z75-06-01.mht", []() -> forms::Form& { return zelk::catalog::frmZLK_MATERIAL(); }},
      {"frmZLK_SECTION", "\\Z75-06-01.mht", []() -> forms::Form& { return zelk::catalog::frmZLK_SECTION(); }},
  };
  // Returned by reference, so repeated lookups copy no rows.
  return pages;
}

// The match is on the whole name and is case sensitive: "frmSupCon" gives "\Z75-05-04.mht", while
// "frmSupConDisp" is a separate row with "\Z75-06-02.mht", and "FRMSUPCON" finds nothing. An empty
// name also finds nothing, since no row has one. The result is a fresh string that the caller
// owns.
std::string FormHelpPageOf(const std::string& name) {
  const auto& pages = FormHelpPages();
  // A linear search that stops at the first match, so a form name must appear once: a second row
  // with the same name would never be reached. It does not depend on the order of the rows. The
  // comparison is between a std::string and a C string and therefore compares characters, not
  // addresses; every row needs a non-null name for it.
  const auto it = std::find_if(pages.begin(), pages.end(), [&name](const FormHelp& f) { return name == f.form; });
  // The end test must come before it->page is read, because the end iterator refers to no row. A
  // caller should check for the empty result before adding it to the help folder, as the sum would
  // then be the folder alone and not a page.
  return it == pages.end() ? std::string() : std::string(it->page);
}

}  // namespace zelk::app
