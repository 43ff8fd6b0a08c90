#include "designer/Unit_Fin_Rulers.h"

#include <QGraphicsView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <cmath>

TFin_Ruler::TFin_Ruler(QGraphicsView *view, Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_view(view), m_orientation(orientation)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("frxRulerTop")
                                                : QStringLiteral("frxRulerLeft"));
    setLayoutDirection(Qt::LeftToRight);
    if (orientation == Qt::Horizontal)
        setFixedHeight(20);
    else
        setFixedWidth(26);
    QScrollBar *bar = orientation == Qt::Horizontal ? view->horizontalScrollBar() : view->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(bar, &QScrollBar::rangeChanged, this, qOverload<>(&QWidget::update));
}

void TFin_Ruler::setMark(qreal sceneCoordinate)
{
    m_mark = sceneCoordinate;
    update();
}

qreal TFin_Ruler::fPixel(qreal c) const
{
    const QPoint inViewport =
        m_view->mapFromScene(m_orientation == Qt::Horizontal ? QPointF(c, 0) : QPointF(0, c));
    // The ruler stands beside the view, whose viewport begins inside its frame.
    const QPoint at = m_view->viewport()->mapTo(parentWidget(), inViewport) - pos();
    return m_orientation == Qt::Horizontal ? at.x() : at.y();
}

void TFin_Ruler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF0, 0xF0, 0xF0));
    p.setPen(QColor(0x80, 0x80, 0x80));
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int length = horizontal ? width() : height();
    const int depth = horizontal ? height() : width();
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    // Sheet coordinates run from the sheet's corner; ticks every 10 pixels, numbers every 100.
    const QPointF first = m_view->mapToScene(QPoint(0, 0));
    const qreal start = horizontal ? first.x() : first.y();
    const qreal span = horizontal ? m_view->viewport()->width() : m_view->viewport()->height();
    for (int c = int(std::floor(start / 10)) * 10; c <= start + span; c += 10) {
        const qreal at = fPixel(c);
        if (at < 0 || at > length) continue;
        const int tick = c % 100 == 0 ? depth : c % 50 == 0 ? depth / 2 : depth / 4;
        if (horizontal)
            p.drawLine(QPointF(at, depth - tick), QPointF(at, depth));
        else
            p.drawLine(QPointF(depth - tick, at), QPointF(depth, at));
        if (c % 100 == 0 && c >= 0) {
            if (horizontal)
                p.drawText(QPointF(at + 2, 9), QString::number(c));
            else {
                p.save();
                p.translate(9, at + 2);
                p.rotate(90);
                p.drawText(QPointF(0, 0), QString::number(c));
                p.restore();
            }
        }
    }
    if (m_mark >= 0) {
        p.setPen(Qt::red);
        const qreal at = fPixel(m_mark);
        if (horizontal)
            p.drawLine(QPointF(at, 0), QPointF(at, depth));
        else
            p.drawLine(QPointF(0, at), QPointF(depth, at));
    }
}

TFin_GridDots::TFin_GridDots(QGraphicsItem *sheet) : QGraphicsItem(sheet)
{
    setAcceptedMouseButtons(Qt::NoButton);
    setZValue(-50);
}

void TFin_GridDots::setSpacing(int pixels)
{
    prepareGeometryChange();
    m_spacing = qMax(1, pixels);
    update();
}

QRectF TFin_GridDots::boundingRect() const
{
    return parentItem() ? parentItem()->boundingRect() : QRectF();
}

void TFin_GridDots::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QRectF area = boundingRect().intersected(option->exposedRect);
    painter->setPen(QColor(0xA0, 0xA0, 0xC0));
    QList<QPointF> dots;
    for (int y = int(std::ceil(area.top() / m_spacing)) * m_spacing; y <= area.bottom(); y += m_spacing)
        for (int x = int(std::ceil(area.left() / m_spacing)) * m_spacing; x <= area.right(); x += m_spacing)
            dots << QPointF(x, y);
    painter->drawPoints(dots.constData(), int(dots.size()));
}

int fSnapped(qreal coordinate, int spacing)
{
    if (spacing <= 0) return qRound(coordinate);
    return qRound(coordinate / spacing) * spacing;
}
