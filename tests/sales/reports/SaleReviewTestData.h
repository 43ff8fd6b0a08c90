#pragma once

// The sales review tests' fixture: companies 1 and 2 with fiscal year 1403; in company 1 items 1 "1001" and 2
// "1002", service 1 "5001" (the key of item 1), warehouses 500 and 501, customers 100 (of group 2 "01") and 101
// (of none), processes 1 and 2, the sale invoice 20, return 21 and pro-forma 22 forms, factors 1 (deduction),
// 2 (value-added tax, an addition) and 3 (neutral), activity 7 with 300 of cost on its accounts, and sale
// documents: 1 (process 1, customer 100, 1403/02/01) item 1 2 x 1000 from warehouse 500 with factors 100, 90
// and 5 and a stock-card cost of 1200, service 1 x 500 of activity 7; 2 (process 2, customer 101, 1403/03/01,
// issued) item 2 3 x 200 (sale method 1) and item 1 1 x 1000 from warehouse 501, service 1 x 500 of activity
// 7; 3 (return, process 1, customer 100, 1403/04/01) item 1 1 x 1000 from 500, deduction 50; 4 void; 5 a
// pro-forma with a service of activity 7; 6 after the period (1403/11/01); company 2's one invoice of 7 x 77.
// Rows 11 and 21 are at 2 dollars a unit, row 12 at 3 euros. Header only.

#include <QString>

namespace SaleReviewTestData {
inline const QString Fixture = QString::fromUtf8(R"sql(
INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT DO NOTHING;
INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)
 VALUES (1, 1, '1403', '1403/01/01', '1403/12/29'), (2, 2, '1403', '1403/01/01', '1403/12/29');
INSERT INTO Tbl_Clr_DefineObject (Company, RecNo, CodeObject, NameObject, RNScruple) VALUES
 (1, 1, '1001', 'پیچ', 101), (1, 2, '1002', 'مهره', 101), (2, 1, '1001', 'دیگر', 101);
INSERT INTO Sal.Tbl_DefineService (Company, RecNo, ServiceCode, ServiceName, RNScruple, KindService) VALUES
 (1, 1, '5001', 'نصب', 101, 2);
INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani) VALUES
 (500, 1, '101', 'انبار الف', '001', 1, 0), (501, 1, '102', 'انبار ب', '002', 1, 0), (500, 2, '101', 'دیگر', '001', 1, 0);
INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona, FamilyPersona) VALUES
 (1, 11, '11', 'علی', 'احمدی'), (1, 12, '12', 'رضا', 'کریمی'), (2, 11, '11', 'دیگر', 'کس');
INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, RefFormal, CustomerCode, IndexKind, IsActive) VALUES
 (1, 100, 11, '100', 1, 1), (1, 101, 12, '101', 1, 1), (2, 100, 11, '100', 1, 1);
INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode) VALUES
 (1, 1, 'همه', 1, 0, ''), (1, 2, 'عمده', 1, 1, '01');
INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100);
INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive) VALUES
 (1, 1, '001', 'فروش', 1), (1, 2, '002', 'فروش ویژه', 1), (2, 1, '001', 'فروش', 1);
INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, IndexKind, FormCode, FormName, IsActive, IndexSpecial) VALUES
 (1, 20, 3001, '20', 'فاکتور فروش', 1, 2), (1, 21, 3002, '21', 'برگشت از فروش', 1, 3),
 (1, 22, 3003, '22', 'پیش فاکتور', 1, 1), (2, 20, 3001, '20', 'فاکتور فروش', 1, 2);
INSERT INTO Tbl_Acc_DefineProject (Company, RecNo, CodeProject, NameProject) VALUES (1, 7, '07', 'نصب و راه اندازی');
INSERT INTO Sal.Tbl_DefineGroupBelong (Company, RecNo, GroupCode, GroupName) VALUES (1, 1, '1', 'عوامل');
INSERT INTO Sal.Tbl_DefineBelong (Company, RecNo, RefGroup, BelongCode, BelongName, CalOrdering, IndexBelongType, IndexSpecial) VALUES
 (1, 1, 1, '101', 'تخفیف', 1, 2, 1), (1, 2, 1, '102', 'مالیات', 2, 1, 2), (1, 3, 1, '103', 'خنثی', 3, 3, 1);
INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, DocumentDate, DayNo, IndexDocument, RefForm,
 RefProcess, RefCustomer, RefCellar, RefGroupCustomer, IndexStatus) VALUES
 (1, 1, '1403/01/01', 1, '1403/02/01', 1, 3001, 20, 1, 100, 500, 2, 1),
 (1, 2, '1403/01/01', 2, '1403/03/01', 1, 3001, 20, 2, 101, 501, NULL, 1),
 (1, 3, '1403/01/01', 1, '1403/04/01', 1, 3002, 21, 1, 100, 500, 2, 1),
 (1, 4, '1403/01/01', 3, '1403/04/02', 1, 3001, 20, 1, 100, 500, 2, 1),
 (1, 5, '1403/01/01', 1, '1403/04/03', 1, 3003, 22, 1, 100, 500, 2, 1),
 (1, 6, '1403/01/01', 4, '1403/11/01', 1, 3001, 20, 1, 100, 500, 2, 1),
 (2, 1, '1403/01/01', 1, '1403/02/01', 1, 3001, 20, 1, 100, 500, NULL, 1);
INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple, Qty, PriQty, ForQty,
 Rate, DIndexStatus, RNCellar, DRefProject) VALUES
 (1, 11, 1, 1, 1, 1, 101, 2, 2, 0, 1000, 1, 500, NULL),
 (1, 12, 1, 2, 2, 1, 101, 1, 1, 0, 500, 1, NULL, 7),
 (1, 21, 2, 1, 1, 2, 101, 3, 3, 0, 200, 1, 501, NULL),
 (1, 22, 2, 2, 1, 1, 101, 1, 1, 0, 1000, 1, 501, NULL),
 (1, 31, 3, 1, 1, 1, 101, 1, 1, 0, 1000, 1, 500, NULL),
 (1, 41, 4, 1, 1, 1, 101, 10, 10, 0, 1000, 1, 500, NULL),
 (1, 51, 5, 1, 1, 1, 101, 5, 5, 0, 1000, 1, 500, NULL),
 (1, 61, 6, 1, 1, 1, 101, 5, 5, 0, 1000, 1, 500, NULL),
 (2, 11, 1, 1, 1, 1, 101, 7, 7, 0, 77, 1, 500, NULL);
INSERT INTO Sal.Tbl_DetailBelong (Company, RecNo, RefRecNo, RefDRecNo, RefBelong, IndexType, AmountBelong) VALUES
 (1, 1, 1, 11, 1, 2, 100), (1, 2, 1, 11, 2, 1, 90), (1, 3, 1, 11, 3, 3, 5), (1, 4, 3, 31, 1, 2, 50);
UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 3 WHERE Company = 1 AND RecNo = 4;
UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 3 WHERE Company = 1 AND RefRecNo = 4;
INSERT INTO Sal.Tbl_DefineSaleMethod (Company, RecNo, MethodCode, MethodName) VALUES (1, 1, '01', 'حضوری');
UPDATE Sal.Tbl_DetailDocument SET DRefSaleMethod = 1 WHERE Company = 1 AND DRecNo = 21;
INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple, Qty, PriQty, ForQty,
 Rate, DIndexStatus, RNCellar, DRefProject) VALUES (1, 23, 2, 3, 2, 1, 101, 1, 1, 0, 500, 1, NULL, 7),
 (1, 52, 5, 2, 2, 1, 101, 1, 1, 0, 500, 1, NULL, 7);
INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, COG) VALUES (1, 900, '9001', 'بهای تمام شده', 1), (1, 901, '9002', 'موجودی', 0);
INSERT INTO Tbl_Acc_HeadDocumentAccounting (Company, RecNo, FiscalYear, DocumentNo, AdvertNo, DocumentDate, DaysNo, DocumentStateNo, CodeDocumentSpecies) VALUES (1, 900, '1403/01/01', 900, 900, '1403/02/10', 1, 2, 103);
INSERT INTO Tbl_Acc_DetailDocumentAccounting (Company, DRecNo, RefRecNo, RNMoein, RNProject, Debtor, Creditor) VALUES (1, 900, 900, 900, 7, 300, 0), (1, 901, 900, 901, NULL, 0, 300);
INSERT INTO Tbl_Clr_HeadDocument (Company, RecNo, DocumentNo, FiscalYear, DocumentDate, DayNo, IndexDocument, IndexState, RNCellar) VALUES (1, 1, 77, '1403/01/01', '1403/02/01', 1, 1004, 1, 500);
INSERT INTO Tbl_Clr_DetailDocument (Company, DRecNo, RefRecNo, Row, RNObject, DRNCellar, PriValue, ForValue, DIndexState, DIndexDocument, DDocumentDate, RecNoAdvert, IndexAdvert) VALUES (1, 1, 1, 1, 1, 500, 2, 0, 1, 1004, '1403/02/01', 11, 3001);
INSERT INTO Tbl_Clr_CardexObject (Company, RecNo, RefDRecNo, IndexKind, Tot, RNObject, RNCellar) VALUES (1, 1, 1, 2, 1200, 1, 500);
UPDATE Sal.Tbl_HeadDocument SET IndexSell = 3 WHERE Company = 1 AND RecNo = 2;
INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES
 (1, 1, 'دلار', 1, '01'), (1, 2, 'یورو', 2, '02') ON CONFLICT DO NOTHING;
UPDATE Sal.Tbl_DetailDocument SET RNValuta = 1, CurRate = 2 WHERE Company = 1 AND DRecNo IN (11, 21);
UPDATE Sal.Tbl_DetailDocument SET RNValuta = 2, CurRate = 3 WHERE Company = 1 AND DRecNo = 12;
)sql");
} // namespace SaleReviewTestData
