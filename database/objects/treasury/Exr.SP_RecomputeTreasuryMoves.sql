-- Makes the kept treasury movements and their month sums of a company (null for every company) again from its document lines.
-- Run by the installation role (the movements' trigger file runs it when installed).
CREATE OR REPLACE FUNCTION Exr.SP_RecomputeTreasuryMoves(p_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer;
BEGIN
    -- Writers in flight finish first and new ones wait, so no line is left as it was before them: all of
    -- them for the whole installation, else only the company's (each keeper holds its company's key shared,
    -- Exr.SP_KeepTreasuryMoves), and no fold of its month sums runs meanwhile.
    IF p_company IS NULL THEN
        LOCK TABLE Exr.Tbl_TreasuryMove, Exr.Tbl_TreasuryMonthDelta IN SHARE MODE;
    ELSE
        PERFORM pg_advisory_xact_lock(p_company, hashtext('exr.tbl_treasurymove'));
        PERFORM pg_advisory_xact_lock(p_company, hashtext('exr.tbl_treasurymonth'));
    END IF;
    DELETE FROM Exr.Tbl_TreasuryMove t WHERE p_company IS NULL OR t.Company = p_company;
    DELETE FROM Exr.Tbl_TreasuryMonthDelta t WHERE p_company IS NULL OR t.Company = p_company;
    DELETE FROM Exr.Tbl_TreasuryMonth t WHERE p_company IS NULL OR t.Company = p_company;
    FOR v_company IN
        SELECT DISTINCT d.Company FROM Tbl_Exr_DetailDocument d WHERE p_company IS NULL OR d.Company = p_company
    LOOP
        INSERT INTO Exr.Tbl_TreasuryMove
        SELECT v_company, m.DRecNo, m.Grp, m.Side, m.RecNo, m.IndexDocument, m.MoveDate, m.Accounting,
               m.ByAccounting, m.ObjKind, m.ObjId, m.Valuta, m.Num, m.Rial, m.Rate, m.CashId, m.BankId, m.Label,
               m.AdvertRecNo, m.Series, m.Serial, m.Des, m.FiscalYear, m.DocumentNo, m.DayNo, m.IndexState,
               m.OperationDate, m.Persona, m.Party, m.NameArm, m.DRNBank, m.NumberAccount
          FROM Exr.Fun_TreasuryMovesOfLines(v_company, ARRAY(
                   SELECT d.DRecNo FROM Tbl_Exr_DetailDocument d WHERE d.Company = v_company)) m;
        INSERT INTO Exr.Tbl_TreasuryMonth
        SELECT * FROM Exr.Fun_TreasuryMonthSums(ARRAY(
                   SELECT t FROM Exr.Tbl_TreasuryMove t WHERE t.Company = v_company), 1);
    END LOOP;
END $$;

REVOKE ALL ON FUNCTION Exr.SP_RecomputeTreasuryMoves(integer) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_RecomputeTreasuryMoves IS
    'Recomputes the kept treasury movements of a company (null: all) from the document lines. Run by the installation role.';
