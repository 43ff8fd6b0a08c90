#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QTableView;
class QWidget;

enum TVertically
{
    vTop,
    vCenter,
    vBottom
};
enum THorizontally
{
    hLeft,
    hCenter,
    hRight
};

// Put on a form: when the form is shown it is placed on Stuff (a form or a picture control, usually the
// main window's background picture), and with DeskTop set it may grow up to DeskTop's size (ResizeVert,
// ResizeHorz) but not below its size when shown; with ResizeColumn the columns of its grids keep their
// proportions as the form is resized (a grid on a hidden page when the page shows). Nothing happens unless
// Active.
class TMyDisplayPosition : public QObject
{
    Q_OBJECT

public:
    explicit TMyDisplayPosition(QWidget *form);

    QPointer<QWidget> Stuff;
    QPointer<QWidget> DeskTop;
    bool Active = false;
    TVertically Vertically = vTop;
    THorizontally Horizontally = hLeft;
    int ExVert = 0;
    int ExHorz = 0;
    bool ResizeVert = false;
    bool ResizeHorz = false;
    bool ResizeColumn = false;

    // Places the form on Stuff; the offsets 4 and 30 keep the form clear of the main window's frame and
    // caption.
    void pPlace();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Column
    {
        int index; // logical
        int width;
    };
    // A grid as it was when the form was shown.
    struct Grid
    {
        QPointer<QTableView> view;
        int width;
        std::vector<Column> columns; // shown ones, in shown order
    };

    void pFormShow();
    void pRememberGrids();
    static void pStretchColumns(const Grid &grid);

    QWidget *FForm;
    bool FFitDeskTop = false;
    std::vector<Grid> FGrids;
};
