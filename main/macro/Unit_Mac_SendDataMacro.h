#pragma once

// The data reception: a template's rows received from a workbook, the sale documents or the shop
// invoices, staged and issued as documents through the sales module (MacroReception). Each refusal is
// told with its row, document and reason; what was not refused went in.

#include <QDialog>

class QComboBox;
class QPushButton;
class TMyEdit;
struct MacroOutcome;
enum class MacroSend;

class TForm_Mac_SendDataMacro : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Mac_SendDataMacro(QWidget *parent = nullptr);

    QComboBox *ComboBox_Macro;
    TMyEdit *MyEdit_FromDateOutside;
    TMyEdit *MyEdit_ToDateOutside;
    QPushButton *Button_Outside;
    TMyEdit *MyEdit_FromDateSale;
    TMyEdit *MyEdit_ToDateSale;
    QPushButton *Button_Excel;
    QPushButton *Button_Sale;
    QPushButton *Button_Store;

    void pReceiveOutside();
    void pReceiveExcel();
    void pReceiveSale();
    void pReceiveStore();

private:
    // The chosen template; empty (told) when none is chosen or it does not apply the send kind's process.
    QVariantMap fMacro(MacroSend send);
    bool fDates();
    void pTell(const MacroOutcome &outcome);
};
