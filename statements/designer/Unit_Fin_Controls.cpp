#include "designer/Unit_Fin_Controls.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
// A frame of `width` pixels inside rect: upper and left edges in one colour, lower and right in the other;
// returns what is left inside it.
QRectF frame3D(QPainter &painter, QRectF rect, int width, const QColor &topLeft, const QColor &bottomRight)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        const QRectF r = rect.adjusted(0, 0, -1, -1);
        painter.setPen(QPen(topLeft, 0));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(QPen(bottomRight, 0));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
        rect.adjust(1, 1, -1, -1);
    }
    painter.restore();
    return rect;
}

QRectF bevel(QPainter &painter, const QRectF &rect, TBevel kind, const TPanelLook &look)
{
    if (kind == TBevel::None) return rect;
    return kind == TBevel::Raised
               ? frame3D(painter, rect, look.bevelWidth, look.LightColor, look.ShadowColor)
               : frame3D(painter, rect, look.bevelWidth, look.ShadowColor, look.LightColor);
}
} // namespace

TPanelLook fElementLook(DataKind dataKind, bool isRadix, bool isCompareYear)
{
    TPanelLook look;
    const QColor buttonFace(0xF0, 0xF0, 0xF0);
    const auto bevelColour = [&look](const QColor &c) { look.LightColor = look.ShadowColor = c; };
    if (dataKind == DataKind::Constant)
        bevelColour(Qt::red);
    else if (dataKind == DataKind::Percent)
        bevelColour(Qt::green);
    else if (dataKind == DataKind::Formula) {
        look.color = Qt::white;
        bevelColour(Qt::black);
    }
    if (dataKind == DataKind::Reference && isRadix) {
        look.color = Qt::cyan;
        bevelColour(buttonFace);
    } else if (dataKind == DataKind::Reference) {
        look.color = Qt::green;
    } else if (isRadix) {
        look.color = Qt::yellow;
    }
    if (isCompareYear) {
        look.bevelOuter = TBevel::None;
        look.bevelInner = TBevel::Lowered;
    }
    return look;
}

void pPaintAmountBox(QPainter &painter, const QRectF &rect, const TPanelLook &look, const QString &caption)
{
    QRectF inner = bevel(painter, rect, look.bevelOuter, look);
    inner = frame3D(painter, inner, look.borderWidth, look.color, look.color);
    inner = bevel(painter, inner, look.bevelInner, look);
    painter.fillRect(inner, look.color);
    if (caption.isEmpty()) return;
    painter.save();
    painter.setFont(look.font);
    painter.setPen(look.fontColor);
    painter.setBrush(Qt::NoBrush);
    const QFontMetricsF metrics(look.font);
    Qt::Alignment horizontal = look.alignment & Qt::AlignHorizontal_Mask;
    // Right-to-left reading mirrors a left or right alignment.
    if (look.rightToLeft && horizontal == Qt::AlignLeft)
        horizontal = Qt::AlignRight;
    else if (look.rightToLeft && horizontal == Qt::AlignRight)
        horizontal = Qt::AlignLeft;
    const qreal top = inner.top() + (inner.height() - metrics.height()) / 2;
    QTextOption option(horizontal | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(look.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    option.setTabStopDistance(metrics.horizontalAdvance(u'W') * 4);
    painter.drawText(QRectF(inner.left(), top, inner.width(), metrics.height()), caption, option);
    painter.restore();
}

void pPaintLine(QPainter &painter, const QRectF &rect, TLineStyle style, const QPen &pen)
{
    const int w = std::max(1, pen.width());
    const qreal left = rect.left() + w / 2, top = rect.top() + w / 2;
    const qreal right = rect.left() + rect.width() - w / 2 - w % 2;
    const qreal bottom = rect.top() + rect.height() - w / 2 - w % 2;
    painter.save();
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
        painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    };
    const auto topEdge = [&] { line(left, top, right, top); };
    const auto bottomEdge = [&] { line(left, bottom, right, bottom); };
    const auto leftEdge = [&] { line(left, top, left, bottom); };
    const auto rightEdge = [&] { line(right, top, right, bottom); };
    switch (style) {
    case TLineStyle::lsTop:
        topEdge();
        break;
    case TLineStyle::lsBottom:
        bottomEdge();
        break;
    case TLineStyle::lsLeft:
        leftEdge();
        break;
    case TLineStyle::lsRight:
        rightEdge();
        break;
    case TLineStyle::lsLeftRight:
        leftEdge();
        rightEdge();
        break;
    case TLineStyle::lsTopBottom:
        topEdge();
        bottomEdge();
        break;
    case TLineStyle::lsTopLeft:
        topEdge();
        leftEdge();
        break;
    case TLineStyle::lsTopRight:
        topEdge();
        rightEdge();
        break;
    case TLineStyle::lsBottomLeft:
        leftEdge();
        bottomEdge();
        break;
    case TLineStyle::lsBottomRight:
        rightEdge();
        bottomEdge();
        break;
    case TLineStyle::lsTopLeftBottomRight:
        line(left, top, right, bottom);
        break;
    case TLineStyle::lsTopRightBottomLeft:
        line(right, top, left, bottom);
        break;
    case TLineStyle::lsDblBox:
        painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
        painter.drawRect(QRectF(QPointF(left + 2 * w, top + 2 * w), QPointF(right - 2 * w, bottom - 2 * w)));
        break;
    case TLineStyle::lsBox:
        painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
        break;
    case TLineStyle::lsNone:
        break;
    }
    painter.restore();
}

THPanel::THPanel(const QSizeF &size, QGraphicsItem *parent) : QGraphicsItem(parent), m_size(size) {}

void THPanel::setSize(const QSizeF &size)
{
    prepareGeometryChange();
    m_size = size;
}

void THPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void THPanel::setLook(const TPanelLook &look)
{
    m_look = look;
    update();
}

void THPanel::setLightColor(const QColor &color)
{
    if (color == m_look.LightColor) return;
    m_look.LightColor = color;
    update();
}

void THPanel::setShadowColor(const QColor &color)
{
    if (color == m_look.ShadowColor) return;
    m_look.ShadowColor = color;
    update();
}

QRectF THPanel::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void THPanel::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    pPaintAmountBox(*painter, boundingRect(), m_look, m_caption);
}

TLine::TLine(const QSizeF &size, QGraphicsItem *parent) : QGraphicsItem(parent), m_size(size) {}

void TLine::setSize(const QSizeF &size)
{
    prepareGeometryChange();
    m_size = size;
}

void TLine::setPen(const QPen &pen)
{
    m_pen = pen;
    update();
}

void TLine::setStyle(TLineStyle style)
{
    if (style == m_style) return;
    m_style = style;
    update();
}

QRectF TLine::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size).normalized();
}

void TLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    pPaintLine(*painter, boundingRect(), m_style, m_pen);
}

TFin_Label::TFin_Label(const QString &text, QGraphicsItem *parent) : QGraphicsItem(parent), m_text(text) {}

void TFin_Label::setText(const QString &text)
{
    m_text = text;
    update();
}

void TFin_Label::setFont(const QFont &font)
{
    m_font = font;
    update();
}

void TFin_Label::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TFin_Label::setSize(const QSizeF &size)
{
    prepareGeometryChange();
    m_size = size;
}

QRectF TFin_Label::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void TFin_Label::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    painter->setFont(m_font);
    painter->setPen(m_color);
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    option.setTextDirection(Qt::RightToLeft);
    painter->drawText(boundingRect(), m_text, option);
    painter->restore();
}
