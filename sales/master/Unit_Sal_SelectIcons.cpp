#include "master/Unit_Sal_SelectIcons.h"

#include "data/Unit_Access.h"
#include "forms/Unit_Messages.h"
#include "master/Unit_Sal_DefineProcessData.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

namespace {
// Five pictures in five colours: a sheet, a confirmed sheet, a lorry, a parcel and a cart.
void pDrawGlyph(QPainter &p, int glyph)
{
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case 0:
    case 1: {
        QPainterPath sheet;
        sheet.moveTo(10, 6);
        sheet.lineTo(19, 6);
        sheet.lineTo(23, 10);
        sheet.lineTo(23, 26);
        sheet.lineTo(10, 26);
        sheet.closeSubpath();
        p.drawPath(sheet);
        if (glyph == 0) {
            for (int y : {13, 17, 21})
                p.drawLine(13, y, 20, y);
        } else {
            p.drawLine(13, 17, 16, 21);
            p.drawLine(16, 21, 21, 13);
        }
        break;
    }
    case 2:
        p.drawRect(5, 11, 13, 10);
        p.drawLine(18, 14, 23, 14);
        p.drawLine(23, 14, 27, 18);
        p.drawLine(27, 18, 27, 21);
        p.drawLine(18, 21, 27, 21);
        p.drawEllipse(QPointF(10, 23), 2, 2);
        p.drawEllipse(QPointF(23, 23), 2, 2);
        break;
    case 3:
        p.drawRect(8, 12, 16, 13);
        p.drawLine(8, 12, 12, 7);
        p.drawLine(12, 7, 28, 7);
        p.drawLine(28, 7, 24, 12);
        p.drawLine(16, 12, 16, 18);
        break;
    default:
        p.drawLine(5, 8, 9, 8);
        p.drawLine(9, 8, 12, 20);
        p.drawLine(12, 20, 25, 20);
        p.drawLine(25, 20, 27, 12);
        p.drawLine(27, 12, 10, 12);
        p.drawEllipse(QPointF(13, 24), 2, 2);
        p.drawEllipse(QPointF(23, 24), 2, 2);
        break;
    }
}
} // namespace

QIcon fSalIcon(int imageIndex)
{
    if (imageIndex < SalIcons::First || imageIndex > SalIcons::Last) return {};
    static const QColor colours[]{QColor(0x2e, 0x7d, 0x32), QColor(0x15, 0x65, 0xc0),
                                  QColor(0xc6, 0x28, 0x28), QColor(0xef, 0x6c, 0x00),
                                  QColor(0x6a, 0x1b, 0x9a)};
    const int n = imageIndex - SalIcons::First;
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours[n / 5]);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    pDrawGlyph(p, n % 5);
    p.end();
    return QIcon(picture);
}

TForm_Sal_SelectIcons::TForm_Sal_SelectIcons(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Form_Sal_SelectIcons"));
    setWindowTitle(QStringLiteral("انتخاب آيکن"));
    setLayoutDirection(Qt::RightToLeft);
    pNoQuestionOnLeaving();
    for (QAction *edit :
         {AclNew, AclEdit, AclDelete, AclUndo, AclFirst, AclBack, AclNext, AclLast, AclPrinting})
        edit->setVisible(false);
    AclOk->setEnabled(true);
    AclOk->setToolTip(QStringLiteral("تاييد"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclExit});
    Label_Title = new QLabel(this);
    ListView_Icons = new QListWidget(this);
    ListView_Icons->setViewMode(QListView::IconMode);
    ListView_Icons->setIconSize(QSize(32, 32));
    ListView_Icons->setGridSize(QSize(48, 48));
    ListView_Icons->setMovement(QListView::Static);
    ListView_Icons->setResizeMode(QListView::Adjust);
    connect(ListView_Icons, &QListWidget::itemDoubleClicked, this, [this] { AclOk->trigger(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(Label_Title);
    layout->addWidget(ListView_Icons);
    pAddIcon();
    resize(300, 330);
}

void TForm_Sal_SelectIcons::pAddIcon()
{
    for (int i = SalIcons::First; i <= SalIcons::Last; ++i) {
        auto *item = new QListWidgetItem(fSalIcon(i), QString(), ListView_Icons);
        item->setData(Qt::UserRole, i);
        item->setToolTip(QString::number(i));
    }
}

void TForm_Sal_SelectIcons::pManageForm(const QString &table, int recNo, const QString &title)
{
    vTable = table;
    vRecNo = recNo;
    Label_Title->setText(title);
    const QString current = fSalImageIndex(table == SalIcons::FormTable, recNo);
    ListView_Icons->clearSelection();
    ListView_Icons->setCurrentItem(nullptr);
    for (int i = 0; i < ListView_Icons->count(); ++i)
        if (ListView_Icons->item(i)->data(Qt::UserRole).toString() == current)
            ListView_Icons->setCurrentRow(i);
}

int TForm_Sal_SelectIcons::fSelectedIcon() const
{
    const QListWidgetItem *item = ListView_Icons->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void TForm_Sal_SelectIcons::AclOkExecute()
{
    const int icon = fSelectedIcon();
    if (icon == 0) return;
    if (!fInTransaction([&] {
            pSalSetImageIndex(vTable, vRecNo, icon);
        }))
        return;
    pBalloonStatus(1);
    accept();
}

bool fSalSelectIcon(QWidget *parent, const QString &table, int recNo, const QString &title)
{
    if (fAccessDenied(QStringLiteral("ويرايش"), table == SalIcons::FormTable ? 3085 : 3078, recNo, true,
                      table))
        return false;
    TForm_Sal_SelectIcons chooser(parent);
    chooser.pManageForm(table, recNo, title);
    return chooser.exec() == QDialog::Accepted;
}
