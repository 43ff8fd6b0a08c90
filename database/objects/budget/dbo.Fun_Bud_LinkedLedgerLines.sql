-- The accounting voucher lines of a company that a link level counts, each with the budget code it is
-- linked to: a line once at most, since an accounting code has one link per level. At the Moein level a
-- link restricted to a responsibility centre counts only that centre's lines; groups and Kols are reached
-- through the line's Moein. Read with the reader's rights; the budget-versus-actual reports sum it.
CREATE OR REPLACE FUNCTION dbo.Fun_Bud_LinkedLedgerLines(p_company integer, p_type integer)
RETURNS TABLE (BudRecNo integer, RefRecNo integer, DRecNo integer, Debtor numeric, Creditor numeric)
LANGUAGE plpgsql STABLE SET search_path = dbo, pg_temp AS $$
DECLARE
    l record;
BEGIN
    SELECT * INTO l FROM dbo.Fun_Bud_LinkLevel(p_type);
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF p_type IN (9, 10) THEN
        RETURN QUERY EXECUTE format(
            'SELECT k.BudRecNo, d.RefRecNo, d.DRecNo, d.Debtor, d.Creditor'
            ' FROM dbo.Tbl_Acc_DetailDocumentAccounting d'
            ' JOIN dbo.Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.RNMoein'
            ' JOIN dbo.Tbl_Acc_DefineTotal t ON t.Company = m.Company AND t.RecNo = m.RefTotal'
            ' JOIN dbo.Tbl_Bud_LinkBudAndAcc k ON k.Company = d.Company AND k.TypeCoding = $2 AND k.AccRecNo = %s'
            ' WHERE d.Company = $1', CASE WHEN p_type = 9 THEN 't.RefGroup' ELSE 't.RecNo' END)
            USING p_company, p_type;
    ELSE
        RETURN QUERY EXECUTE format(
            'SELECT k.BudRecNo, d.RefRecNo, d.DRecNo, d.Debtor, d.Creditor'
            ' FROM dbo.Tbl_Acc_DetailDocumentAccounting d'
            ' CROSS JOIN LATERAL dbo.Fun_Bud_LineLink(d.Company, $2, d.%I, d.RNCostcenter) k'
            ' WHERE d.Company = $1', l.LineColumn)
            USING p_company, p_type;
    END IF;
END $$;
GRANT EXECUTE ON FUNCTION dbo.Fun_Bud_LinkedLedgerLines(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Bud_LinkedLedgerLines IS
    'The accounting voucher lines counted by one link level, each once with its budget code. Read by the budget-versus-actual reports.';
