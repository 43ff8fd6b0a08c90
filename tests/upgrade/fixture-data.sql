-- A little of every kind of document, written through the server functions of the commit whose installer
-- made the database, as its installation role: two companies, vouchers, a receipt priced by hand, an
-- invoice delivered from the warehouse and a cash receipt settling part of it. Run by make-fixture.sh.
\set ON_ERROR_STOP on
SET search_path = dbo, public;

INSERT INTO Tbl_Main_DefineCompany (CompanyID, NameCompany) VALUES (1, 'یک'), (2, 'دو') ON CONFLICT DO NOTHING;
INSERT INTO Tbl_Main_DefineFiscalYear (RecNo, Company, FiscalYear, StartFiscalYear, EndFiscalYear)
VALUES (1, 1, '1403', '1403/01/01', '1403/12/30'), (2, 2, '1403', '1403/01/01', '1403/12/30');
INSERT INTO Tbl_Main_FiscalYearNumber (Company, RecNo, StartFiscalYear, Automatic, StartNumber, EndNumber)
VALUES (1, 1, '1403/01/01', 1, 1, 9999), (2, 2, '1403/01/01', 1, 1, 9999);
INSERT INTO Tbl_Main_DocumentNumber (Company, RecNo, IndexDocument) VALUES (1, 1, 400), (2, 2, 400);

-- The chart: cash and persons under one group, for both companies.
INSERT INTO Main.Tbl_SystemManager (Company, AccLenGroup, AccLenTotal, AccLenMoein) VALUES (1, 1, 2, 4), (2, 1, 2, 4)
    ON CONFLICT (Company) DO UPDATE SET AccLenGroup = 1, AccLenTotal = 2, AccLenMoein = 4;
INSERT INTO Tbl_Acc_DefineGroup (Company, RecNo, CodeGroup, NameGroup) VALUES (1, 1, '1', 'دارایی'), (2, 1, '1', 'دارایی');
INSERT INTO Tbl_Acc_DefineTotal (Company, RecNo, RefGroup, CodeTotal, NameTotal)
VALUES (1, 1, 1, '11', 'دارایی جاری'), (1, 2, 1, '12', 'بدهی جاری'), (2, 1, 1, '11', 'دارایی جاری');
INSERT INTO Tbl_Acc_DefineMoein (Company, RecNo, CodeMoein, NameMoein, RefTotal, Formal)
VALUES (1, 10, '1101', 'صندوق', 1, ''), (1, 11, '1201', 'اشخاص', 2, ''), (2, 10, '1101', 'صندوق دو', 1, '');

-- Warehouse, items, customer, invoice form and process, cash box (as the sale and settlement tests set them).
INSERT INTO Tbl_Acc_DefineValuta (Company, RecNo, NameValuta, CodeValuta, CodeFormal) VALUES (1, 801, 'ریال', 1, '01');
INSERT INTO Tbl_Clr_DefineObject (RecNo, Company, CodeObject, NameObject, RNScruple, StylePrice)
VALUES (1, 1, '1001', 'پیچ', 101, 1), (2, 1, '1002', 'مهره', 101, 1), (3, 2, '2001', 'کالای دو', 101, 1);
INSERT INTO Tbl_Clr_DefineCellar (RecNo, Company, CodeCellar, NameCellar, CodeFormal, Active, IsAmani)
VALUES (500, 1, '101', 'انبار الف', '001', 1, 0), (600, 2, '201', 'انبار دو', '001', 1, 0);
INSERT INTO Tbl_Clr_DefineCellarKind (RecNo, Company, CodeKind, NameKind, IsAllCellar) VALUES (2, 1, '2', 'کالا', 0);
INSERT INTO Tbl_Clr_CellarKind (RecNo, Company, RefCellar, RefKind) VALUES (1, 1, 500, 2);
INSERT INTO Tbl_Acc_DefinePersona (Company, RecNo, CodePersona, NamePersona)
VALUES (1, 7, 'P7', 'تامین کننده'), (1, 601, '601', 'مشتری'), (1, 610, '610', 'صندوقدار'), (2, 7, 'P7', 'شخص دو');
INSERT INTO Sal.Tbl_GroupCustomer (Company, RecNo, GroupName, IndexKind, RNChild, GroupCode)
VALUES (1, 1, 'همه', 1, 0, ''), (1, 2, 'عمده', 1, 1, '01');
INSERT INTO Sal.Tbl_DefineCustomer (Company, RecNo, CustomerCode, IsActive, RefFormal) VALUES (1, 100, '100', 1, 601);
INSERT INTO Sal.Tbl_GroupCustomerDetail (Company, RecNo, RefGroup, RefCustomer) VALUES (1, 1, 2, 100);
INSERT INTO Sal.Tbl_DefineForm (Company, RecNo, FormCode, FormName, IndexKind, IndexSpecial, Cellar, ReceiptMethod, Conf)
VALUES (1, 20, '20', 'فاکتور', 3001, 2, 1, 0, 1);
INSERT INTO Sal.Tbl_DefineProcess (Company, RecNo, ProcessCode, ProcessName, IsActive, IndexTypeProcess)
VALUES (1, 1, 'P1', 'فروش', 1, 1);
INSERT INTO Sal.Tbl_ProcessForm (Company, RecNo, RefProcess, RefForm, Priority, Conf) VALUES (1, 1, 1, 20, 1, 1);
INSERT INTO Sal.Tbl_DocumentNo (Company, RecNo, RefForm, StartFiscalYear, MinNo, MaxNo, Automatic, Date)
VALUES (1, 1, 20, '1403/01/01', 1, 99999, 1, 0);
INSERT INTO Tbl_Acc_DefineCash (Company, RecNo, CodeCash, NameCash) VALUES (1, 901, 'C01', 'صندوق');
INSERT INTO Tbl_Acc_StockCash (Company, RecNo, RefCash, RefValuta, Num, RateValuta, Stock, Active)
VALUES (1, 1, 901, 801, 0, 1, 0, 1);
INSERT INTO Tbl_Acc_DefineCashier (Company, RecNo, RNPersona, RefCash, NoOrder, StartDate, EndDate)
VALUES (1, 1, 610, 901, 1, '1403/01/01', '1403/12/30');
UPDATE Tbl_Clr_SetupDocuments SET IndexBase = '1000,3001' WHERE Company = 1 AND IndexKind IN (1124, 1085);

-- Vouchers: two of company 1, one of company 2, each balanced on its cash and persons accounts.
SELECT RecNo FROM dbo.SP_Acc_SaveDocument(1, 1, 0, '1403/01/01', 2, 0, '1403/01/05', 1, 100, 0, 0, 'سند افتتاحیه',
    '[{"Row": 1, "RNMoein": 10, "Des": "بدهکار", "Debtor": 5000000},
      {"Row": 2, "RNMoein": 11, "Des": "بستانکار", "Creditor": 5000000}]', 1);
SELECT RecNo FROM dbo.SP_Acc_SaveDocument(1, 1, 0, '1403/01/01', 2, 0, '1403/01/06', 1, 100, 0, 0, 'سند دوم',
    '[{"Row": 1, "RNMoein": 11, "Des": "بدهکار", "Debtor": 1250.5},
      {"Row": 2, "RNMoein": 10, "Des": "بستانکار", "Creditor": 1250.5}]', 1);
SELECT RecNo FROM dbo.SP_Acc_SaveDocument(2, 1, 0, '1403/01/01', 2, 0, '1403/01/07', 1, 100, 0, 0, 'سند شرکت دو',
    '[{"Row": 1, "RNMoein": 10, "Des": "بدهکار", "Debtor": 777},
      {"Row": 2, "RNMoein": 10, "Des": "بستانکار", "Creditor": 777}]', 1);

-- A receipt of 10 and 4 units into warehouse 500, confirmed, its first row priced by hand (actual price).
SELECT dbo.SP_Clr_SaveDocument('{"Company": 1, "RecNo": 0, "IndexDocument": 1002, "FiscalYear": "1403/01/01",
    "DocumentDate": "1403/01/10", "RNCellar": 500, "RNFormal": 7, "IndexBase": 1000, "IndexState": 2}',
    '[{"RNObject": 1, "RNScruple": 101, "Value": "10"}, {"RNObject": 2, "RNScruple": 101, "Value": "4"}]');
SELECT RecNo, SumTot, Tot FROM Clr.SP_SavePrice(
    (SELECT min(DRecNo) FROM Tbl_Clr_DetailDocument WHERE Company = 1 AND DIndexDocument = 1002), 2, 0,
    '{"totfactor": "25000", "ratefactor": "1", "date": "1403/01/10"}', 1);

-- An invoice of customer 100, confirmed, of 3 units of item 1 at 500 (written as the installation writes
-- one), delivered from warehouse 500 by the warehouse's own save.
INSERT INTO Sal.Tbl_HeadDocument (Company, RecNo, FiscalYear, DocumentNo, FinalNo, IndexDocument, DocumentDate,
    RefForm, RefProcess, RefCustomer, RefGroupCustomer, RefCellar, IndexStatus, IssuantID, SumTot, PreAmountTot,
    IndexSell, IndexDeliveryStatus)
VALUES (1, 700, '1403/01/01', 1, 'F 1', 3001, '1403/02/01', 20, 1, 100, 2, 500, 1, 1, 1500, 0, 1, 1);
INSERT INTO Sal.Tbl_DetailDocument (Company, DRecNo, RefRecNo, Row, KindOfService, RNObject, RNScruple, RNCellar,
    Qty, PriQty, Rate, RNValuta, CurEqualRate, DIndexStatus)
VALUES (1, 7001, 700, 1, 1, 1, 101, 500, 3, 3, 500, 801, 1, 1);
UPDATE Sal.Tbl_DetailDocument SET DIndexStatus = 2 WHERE Company = 1 AND RefRecNo = 700;
UPDATE Sal.Tbl_HeadDocument SET IndexStatus = 2 WHERE Company = 1 AND RecNo = 700;
SELECT Sal.SP_SaveDocSellar(700, 0, 1);

-- A cash receipt of 600 into box 901 from the customer, settling part of the invoice.
INSERT INTO Sal.Tbl_TempRecieveInfo (Company, UserID, IndexKind, RefBank, Serial, Series, RefCash, Date,
    CodeValuta, Num, Rate, RNAccountBank)
VALUES (1, 0, 3, NULL, '', '', 901, '1403/02/10', 1, 600, 1, NULL);
INSERT INTO Sal.Tbl_TempDocumentRefined (Company, UserID, TaypeIndex, RecNo) VALUES (1, 0, 1, 700);
SELECT Sal.SP_SaveRecieveInfo('{"Company": 1, "RecNo": 0, "FiscalYear": "1403/01/01", "DocumentDate": "1403/02/10",
    "RefCustomer": 100, "RefGroup": 0}');
