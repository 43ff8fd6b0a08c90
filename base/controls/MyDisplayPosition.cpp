#include "controls/MyDisplayPosition.h"

#include <QEvent>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

namespace {
// A control's rectangle as the placement reads it: left and top summed over the control and every parent
// (a window's position is that of its frame), and the size with the frame for a window.
QRect fReferenceRect(const QWidget *control)
{
    QPoint position;
    for (const QWidget *w = control; w; w = w->parentWidget())
        position += w->pos();
    const QSize size = control->isWindow() ? control->frameGeometry().size() : control->size();
    return {position, size};
}
} // namespace

TMyDisplayPosition::TMyDisplayPosition(QWidget *form) : QObject(form), FForm(form)
{
    form->installEventFilter(this);
}

void TMyDisplayPosition::pPlace()
{
    if (!Stuff) return;
    const QRect reference = fReferenceRect(Stuff);
    const QSize form = FForm->frameGeometry().size();
    int left = reference.left();
    if (Horizontally == hCenter)
        left += reference.width() / 2 - form.width() / 2;
    else if (Horizontally == hRight)
        left += reference.width() - form.width();
    int top = reference.top();
    if (Vertically == vCenter)
        top += reference.height() / 2 - form.height() / 2;
    else if (Vertically == vBottom)
        top += reference.height() - form.height();
    FForm->move(left + ExHorz + 4, top + ExVert + 30);
}

bool TMyDisplayPosition::eventFilter(QObject *watched, QEvent *event)
{
    if (!Active) return false;
    if (watched == FForm) {
        if (event->type() == QEvent::Show)
            pFormShow();
        else if (event->type() == QEvent::Resize && FFitDeskTop && FForm->isMaximized())
            pPlace();
    } else if (event->type() == QEvent::Resize && FFitDeskTop && ResizeColumn) {
        // Each grid as it is resized: one on a hidden page gets its new width only when the page shows.
        for (const Grid &grid : FGrids)
            if (grid.view == watched) pStretchColumns(grid);
    }
    return false;
}

void TMyDisplayPosition::pFormShow()
{
    FFitDeskTop = bool(DeskTop);
    pPlace();
    if (FFitDeskTop) {
        FForm->setMaximumHeight(ResizeVert ? DeskTop->height() - 2 : FForm->height());
        FForm->setMaximumWidth(ResizeHorz ? DeskTop->width() : FForm->width());
        FForm->setMinimumSize(FForm->size());
    }
    if (ResizeColumn) pRememberGrids();
}

void TMyDisplayPosition::pRememberGrids()
{
    // A page that has never been shown has not been laid out: show each once so its grids have their widths.
    for (QTabWidget *pages : FForm->findChildren<QTabWidget *>()) {
        const int current = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i)
            pages->setCurrentIndex(i);
        pages->setCurrentIndex(current);
    }
    FGrids.clear();
    for (QTableView *view : FForm->findChildren<QTableView *>()) {
        if (view->window() != FForm) continue; // a pop-up's own list
        const QHeaderView *header = view->horizontalHeader();
        Grid grid{view, view->width(), {}};
        for (int visual = 0; visual < header->count(); ++visual) {
            const int index = header->logicalIndex(visual);
            if (!header->isSectionHidden(index)) grid.columns.push_back({index, header->sectionSize(index)});
        }
        FGrids.push_back(std::move(grid));
        view->installEventFilter(this);
    }
}

void TMyDisplayPosition::pStretchColumns(const Grid &grid)
{
    if (!grid.view || grid.width == 0 || grid.columns.empty()) return;
    QHeaderView *header = grid.view->horizontalHeader();
    const int width = grid.view->width();
    const int count = int(grid.columns.size());
    int others = 0;
    for (int i = 0; i < count - 1; ++i) {
        const int stretched = grid.columns[i].width * width / grid.width;
        header->resizeSection(grid.columns[i].index, stretched);
        others += stretched;
    }
    // The last column takes what is left, short of the row indicator, the scroll bar and the borders.
    header->resizeSection(grid.columns.back().index, std::max(width - 33 - others - count, 0));
}
