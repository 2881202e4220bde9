#include "edit/EditPending.h"

namespace zelk::edit::pending {

namespace {

// The end of a modal editor shown from `asker`: the asker is active again.
void AskerBack(forms::Form& asker) {
  if (asker.IsLoaded() && asker.Visible()) asker.RaiseActivate();
}

}  // namespace

void TableEditorShow(forms::Form& asker, const TableEditorRequest& request) {
  TableEditorAsked.push_back(request);
  if (TableEditorShowStep) {
    TableEditorShowStep(asker, request);
    return;
  }
  AskerBack(asker);
}

void MemberLoadEdit(forms::Form& asker, int32_t origin) {
  MemberLoadEditAsked.push_back(origin);
  if (MemberLoadEditStep) {
    MemberLoadEditStep(asker, origin);
    return;
  }
  AskerBack(asker);
}

}  // namespace zelk::edit::pending
