-- Why no new voucher may be dated p_documentdate in the company's fiscal year, or null: the year's closing
-- voucher (other than species 200) is issued, or a final voucher is dated later.
-- PL/pgSQL keeps its plans for the session: a SQL function with its own search path is planned at every
-- call, and every new voucher asks.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_NewVoucherRefusal(p_company integer, p_fiscalyear varchar, p_documentdate varchar)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.SystemDocument = 2
                  AND h.CodeDocumentSpecies IS DISTINCT FROM 200) THEN
        RETURN 'سند اختتامیه در سال جاری صادر شده امکان صدور سند نیست';
    END IF;
    IF EXISTS (SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
                WHERE h.Company = p_company AND h.FiscalYear = p_fiscalyear AND h.DocumentStateNo = 4
                  AND h.DocumentDate > p_documentdate) THEN
        RETURN 'در اين تاريخ اسناد قطعي شده است و امکان اضافه کردن نيست';
    END IF;
    RETURN NULL;
END $$;

COMMENT ON FUNCTION dbo.Fun_Acc_NewVoucherRefusal IS
    'The closing-voucher or final-date refusal of a new voucher, or null; used by SP_Acc_SaveDocument and Acc.SP_SendAndSaveDocument.';
