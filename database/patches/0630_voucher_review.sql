-- Checking and finalising vouchers: the rights of their actions, held by each company's first administrator.
SELECT Main.SP_AddRights('[[461, 460, "بررسي سند", 4], [462, 460, "لغو بررسي", 4],
                           [464, 463, "قطعي کردن سند", 4], [465, 463, "لغو قطعي", 4]]');
-- The checking run reads a year's vouchers in date and daily-number order.
CREATE INDEX IF NOT EXISTS Tbl_Acc_HeadDocumentAccounting_State
    ON Tbl_Acc_HeadDocumentAccounting (Company, FiscalYear, DocumentStateNo, DocumentDate, DaysNo);
