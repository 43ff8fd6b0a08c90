-- Whether a final voucher of the year numbered from p_from_no on lies in a summary voucher's range (its
-- date and number both inside): such vouchers may no longer go back to checked. Species 200 aside.
CREATE OR REPLACE FUNCTION Acc.Fun_FinalInSummary(p_company integer, p_fiscal_year varchar, p_from_no integer)
RETURNS boolean LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT EXISTS (
        SELECT 1 FROM Tbl_Acc_HeadDocumentAccounting h
          JOIN Tbl_Acc_DocumentTotal t ON t.Company = h.Company AND t.FiscalYear = h.FiscalYear
                                      AND h.DocumentDate COLLATE "C" BETWEEN t.StartDate AND t.EndDate
                                      AND h.DocumentNo BETWEEN t.StartNo AND t.EndNo
         WHERE h.Company = p_company AND h.FiscalYear = p_fiscal_year
           AND h.CodeDocumentSpecies IS DISTINCT FROM 200 AND h.DocumentNo >= p_from_no
           AND h.DocumentStateNo = 4)
$$;
GRANT EXECUTE ON FUNCTION Acc.Fun_FinalInSummary(integer, varchar, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_FinalInSummary IS
    'Whether a final voucher from a number on lies in a summary voucher range. Called by Acc.SP_DefiniteDocuments and the finalising window.';
