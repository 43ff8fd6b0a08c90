#pragma once

// The page designer's guides: rulers in pixels along the sheet's top and left edge that follow the view's
// scrolling and mark the mouse, and the dots of the snap grid drawn over the sheet.

#include <QGraphicsItem>
#include <QWidget>

class QGraphicsView;

class TFin_Ruler : public QWidget
{
public:
    TFin_Ruler(QGraphicsView *view, Qt::Orientation orientation, QWidget *parent = nullptr);
    // The mouse's place on the sheet, marked on the ruler.
    void setMark(qreal sceneCoordinate);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The ruler's pixel of a sheet coordinate.
    qreal fPixel(qreal sceneCoordinate) const;
    QGraphicsView *m_view;
    Qt::Orientation m_orientation;
    qreal m_mark = -1;
};

class TFin_GridDots : public QGraphicsItem
{
public:
    explicit TFin_GridDots(QGraphicsItem *sheet);
    void setSpacing(int pixels);
    int spacing() const { return m_spacing; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    int m_spacing = 5;
};

// A coordinate on the snap grid of the spacing (0: no grid, the coordinate as it is).
int fSnapped(qreal coordinate, int spacing);
