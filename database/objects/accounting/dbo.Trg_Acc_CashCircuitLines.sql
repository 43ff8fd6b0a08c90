-- A cash-flow classification follows the lines it splits: a deleted line takes the assignments made from
-- it and to it, and a line whose account or amounts change loses them, since they no longer add up.
CREATE OR REPLACE FUNCTION dbo.Trg_Acc_CashCircuitLines()
RETURNS trigger LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM Tbl_Acc_CashCircuit x USING gone g
         WHERE x.Company = g.Company AND (x.DRecNo = g.DRecNo OR x.DRecNoCash = g.DRecNo);
    ELSE
        -- Each old line is paired with its line as the statement left it, and each changed line's rows are
        -- found, from it and to it, by their keys: linear, so the plan kept from the session's first (small)
        -- statement serves one of any size.
        WITH changed AS MATERIALIZED (
            SELECT g.Company, g.DRecNo FROM gone g
              JOIN LATERAL (SELECT k.Company, k.RNMoein, k.Debtor, k.Creditor FROM Tbl_Acc_DetailDocumentAccounting k
                             WHERE k.DRecNo = g.DRecNo OFFSET 0) k ON k.Company = g.Company
             WHERE k.RNMoein IS DISTINCT FROM g.RNMoein OR k.Debtor IS DISTINCT FROM g.Debtor
                OR k.Creditor IS DISTINCT FROM g.Creditor),
        assigned AS MATERIALIZED (
            SELECT y.Company, y.DRecNo, y.DRecNoCash FROM changed c
             CROSS JOIN LATERAL (SELECT y.Company, y.DRecNo, y.DRecNoCash FROM Tbl_Acc_CashCircuit y
                                  WHERE y.Company = c.Company AND y.DRecNo = c.DRecNo OFFSET 0) y
            UNION ALL
            SELECT y.Company, y.DRecNo, y.DRecNoCash FROM changed c
             CROSS JOIN LATERAL (SELECT y.Company, y.DRecNo, y.DRecNoCash FROM Tbl_Acc_CashCircuit y
                                  WHERE y.Company = c.Company AND y.DRecNoCash = c.DRecNo OFFSET 0) y)
        DELETE FROM Tbl_Acc_CashCircuit x USING assigned a
         WHERE x.Company = a.Company AND x.DRecNo = a.DRecNo AND x.DRecNoCash IS NOT DISTINCT FROM a.DRecNoCash;
    END IF;
    RETURN NULL;
END $$;

CREATE OR REPLACE TRIGGER Trg_Acc_CashCircuitLines_Delete
    AFTER DELETE ON Tbl_Acc_DetailDocumentAccounting REFERENCING OLD TABLE AS gone
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_CashCircuitLines();
CREATE OR REPLACE TRIGGER Trg_Acc_CashCircuitLines_Update
    AFTER UPDATE ON Tbl_Acc_DetailDocumentAccounting REFERENCING OLD TABLE AS gone NEW TABLE AS kept
    FOR EACH STATEMENT EXECUTE FUNCTION dbo.Trg_Acc_CashCircuitLines();

COMMENT ON FUNCTION dbo.Trg_Acc_CashCircuitLines IS
    'Removes the cash-flow classification rows of deleted voucher lines and of lines whose account or amounts changed.';
COMMENT ON TRIGGER Trg_Acc_CashCircuitLines_Delete ON Tbl_Acc_DetailDocumentAccounting IS
    'Removes the cash-flow classification rows of deleted voucher lines.';
COMMENT ON TRIGGER Trg_Acc_CashCircuitLines_Update ON Tbl_Acc_DetailDocumentAccounting IS
    'Removes the cash-flow classification rows of voucher lines whose account or amounts changed.';
