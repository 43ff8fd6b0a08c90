#pragma once

// The statement page's elements as drawing items: the amount box (THPanel), the line or frame (TLine) and
// the title (TFin_Label). They are graphics items, so the page designer's scene shows them and the page
// print renders the same scene onto paper; each draws itself through one painting routine that takes any
// painter.

#include "designer/Unit_Fin_Elements.h"
#include "designer/Unit_Fin_StyleCodes.h"
#include "text/Money.h"

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QPen>

enum class TBevel
{
    None,
    Raised,
    Lowered
};

// How an amount box looks; the defaults are the system's button colours.
struct TPanelLook
{
    TBevel bevelOuter = TBevel::Raised;
    TBevel bevelInner = TBevel::None;
    int bevelWidth = 1;
    int borderWidth = 0;
    QColor color = QColor(0xF0, 0xF0, 0xF0);
    QColor LightColor = Qt::white;
    QColor ShadowColor = QColor(0xA0, 0xA0, 0xA0);
    QFont font;
    QColor fontColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool rightToLeft = true;
};

// How a value box shows what its amount is made of (the designer's colour legend): a comparison-year box
// is sunken, a box read from a note is lime, a base element yellow (aqua when both, with a flat bevel), a
// constant has a red bevel, a decimal value a lime one, an account formula a black bevel on white.
TPanelLook fElementLook(DataKind dataKind, bool isRadix, bool isCompareYear);

// The box's bevels, border and fill on rect, and its caption on one line, centred on the height of "W".
void pPaintAmountBox(QPainter &painter, const QRectF &rect, const TPanelLook &look, const QString &caption);
// The edges of the style inside the box the pen's width leaves (see TLine).
void pPaintLine(QPainter &painter, const QRectF &rect, TLineStyle style, const QPen &pen);

class THPanel : public QGraphicsItem
{
public:
    explicit THPanel(const QSizeF &size = QSizeF(120, 24), QGraphicsItem *parent = nullptr);

    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size);
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    const TPanelLook &look() const { return m_look; }
    void setLook(const TPanelLook &look);
    // Repaints only when the colour changes.
    void setLightColor(const QColor &color);
    void setShadowColor(const QColor &color);
    // A value kept with the box; setting it changes nothing on screen.
    Money DisplayValue;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QSizeF m_size;
    QString m_caption;
    TPanelLook m_look;
};

class TLine : public QGraphicsItem
{
public:
    explicit TLine(const QSizeF &size = QSizeF(65, 65), QGraphicsItem *parent = nullptr);

    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size);
    QPen Pen() const { return m_pen; }
    void setPen(const QPen &pen);
    TLineStyle Style() const { return m_style; }
    void setStyle(TLineStyle style);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QSizeF m_size;
    QPen m_pen = QPen(Qt::black, 1);
    TLineStyle m_style = TLineStyle::lsTop;
};

class TFin_Label : public QGraphicsItem
{
public:
    explicit TFin_Label(const QString &text = {}, QGraphicsItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QFont font() const { return m_font; }
    void setFont(const QFont &font);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF &size);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QString m_text;
    QFont m_font;
    QColor m_color = Qt::black;
    QSizeF m_size = QSizeF(100, 20);
};
