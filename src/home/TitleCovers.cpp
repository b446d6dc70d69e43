/*
 * Works out which windows and blockers are up by reading the view and the cloud layer afresh at
 * each call, so there is no stored state to keep in step. A new window has to be added to the
 * query whose decision it should affect.
 */
#include "home/TitleCovers.h"

#include "app/RankingDialog.h"
#include "home/CloudWindowsController.h"
#include "home/DeleteDataWindow.h"
#include "home/TitleView.h"
#include "items/ItemGetPopup.h"
#include "items/ItemWindow.h"
#include "result/AchievementWindow.h"

namespace zanbel {
namespace {

// A missing node counts as not shown.
bool Up(const engine::Node* n) { return n && n->ActiveInHierarchy(); }

}  // namespace

TitleCover TitleCovers::Cover() const {
    const ItemWindow* items = view_.itemWindow;
    const ItemGetPopup* got = view_.itemGetPopup;
    const RankingDialog* ranking = view_.rankingDialog;
    const DeleteDataWindow* deletion = view_.deleteDataWindow;
    const AchievementWindow* achievements = view_.achievementWindow;
    const CloudWindowsController* cloud = cloud_.Get();
    TitleCover cover;
    // Windows and blockers are gathered separately, though TitleGate::MayOpen refuses a tap on
    // either. Without a cloud layer its terms are false and the rest still count.
    cover.menuWindow = Up(view_.optionWindow) || Up(view_.resultWindow) || Up(view_.appQuitWindow) ||
                       Up(view_.creditMainWindow) || (achievements && achievements->IsOpen()) ||
                       (items && items->IsOpen()) || (got && got->IsOpen()) || (ranking && ranking->IsOpen()) ||
                       (cloud && (Up(cloud->view.cloudSaveWindow) || Up(cloud->view.cloudLoadWindow) ||
                                  Up(cloud->view.initCloudDataPopup)));
    // The message dialog and the deletion window also cover the menu: a tap
    // through them must not start anything.
    cover.blocker = Up(view_.dialogWindow) || (deletion && deletion->IsOpen()) || Up(view_.preventTouch) ||
                    (cloud && (Up(cloud->view.dialogWindow) || Up(cloud->view.preventTouch)));
    return cover;
}

// Settings, record and credits are left out, so they do not count as covering the quit window. The
// ranking dialog and the item popup are read without a null test, so the view must be built first.
bool TitleCovers::QuitWindowCovered() const {
    if (Up(view_.dialogWindow) || Up(view_.preventTouch)) return true;
    if (view_.rankingDialog->IsOpen() || view_.itemGetPopup->IsOpen()) return true;
    if (const CloudWindowsController* c = cloud_.Get()) {
        const CloudWindowsView& cv = c->view;
        return Up(cv.cloudSaveWindow) || Up(cv.cloudLoadWindow) || Up(cv.initCloudDataPopup) ||
               Up(cv.dialogWindow) || Up(cv.preventTouch);
    }
    return false;
}

// Looks only at the cloud layer's own blocker, not the screen's; false while there is no cloud
// layer.
bool TitleCovers::CloudBlockerUp() const {
    const CloudWindowsController* cloud = cloud_.Get();
    return cloud && Up(cloud->view.preventTouch);
}

}  // namespace zanbel
