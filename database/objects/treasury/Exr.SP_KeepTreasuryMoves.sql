-- Rewrites the kept treasury movements (Exr.Tbl_TreasuryMove) of the lines p_lines of a company and of the
-- lines that take their amount or party from them: those referring to them, those of the instruments
-- p_series/p_serials and those of the guarantee letters p_agreements (the keys the lines had before and
-- after the statement). The rewritten lines are row-locked first and the rows they are worked out of
-- share-locked, so two transactions never work out one line from each other's uncommitted rows; lines that
-- a transaction waited for are taken in before the movements are read again. Called by the triggers of
-- Exr.Trg_TreasuryMoves.
-- Planned anew on every call (plan_cache_mode): a plan kept from the session's first saves, made while a new
-- company's lines were few and had no statistics, looked the lines up through a company-first index that
-- names the key as a filter only, and a document of 16,000 lines took 12 s instead of about 1 s
-- (bench_treasurysave's first run on a fresh server).
CREATE OR REPLACE FUNCTION Exr.SP_KeepTreasuryMoves(p_company integer, p_lines integer[], p_series varchar[],
                                                    p_serials bigint[], p_agreements varchar[])
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp SET plan_cache_mode = force_custom_plan AS $$
DECLARE
    v_lines integer[];
    v_locked integer[] := '{}';
    v_read integer[];
BEGIN
    -- Shared with every other keeper of the company; a recomputation of the company's movements
    -- (Exr.SP_RecomputeTreasuryMoves) waits for it and holds it back.
    PERFORM pg_advisory_xact_lock_shared(p_company, hashtext('exr.tbl_treasurymove'));
    -- Lines are found by their keys in the arrays (one index scan each), never by a join that a plan made
    -- for a few lines could turn into a scan of the company's lines for every line.
    LOOP
        v_lines := ARRAY(
            SELECT x.DRecNo FROM unnest(p_lines) x(DRecNo) WHERE x.DRecNo IS NOT NULL
            UNION
            SELECT d.DRecNo FROM Tbl_Exr_DetailDocument d WHERE d.Company = p_company AND d.AdvertRecNo = ANY (p_lines)
            UNION
            -- Lines of any pair of the series and serials: a line too many is only rewritten as it is.
            SELECT d.DRecNo FROM Tbl_Exr_DetailDocument d
             WHERE d.Company = p_company AND d.Serial = ANY (p_serials) AND d.Series = ANY (p_series)
            UNION
            SELECT d.DRecNo FROM Tbl_Exr_DetailDocument d
             WHERE d.Company = p_company AND d.AggreementNumber = ANY (p_agreements)
             ORDER BY 1);
        EXIT WHEN NOT EXISTS (SELECT unnest(v_lines) EXCEPT SELECT unnest(v_locked));
        PERFORM 1 FROM Tbl_Exr_DetailDocument d
         WHERE d.Company = p_company AND d.DRecNo = ANY (ARRAY(SELECT unnest(v_lines) EXCEPT SELECT unnest(v_locked)))
         ORDER BY d.DRecNo FOR NO KEY UPDATE OF d;
        -- The lines referred to and every document header read.
        v_read := ARRAY(
            SELECT r.AdvertRecNo FROM Tbl_Exr_DetailDocument r
             WHERE r.Company = p_company AND r.DRecNo = ANY (v_lines) AND r.AdvertRecNo IS NOT NULL
            EXCEPT SELECT unnest(v_lines));
        PERFORM 1 FROM Tbl_Exr_DetailDocument d
         WHERE d.Company = p_company AND d.DRecNo = ANY (v_read)
         ORDER BY d.DRecNo FOR SHARE OF d;
        PERFORM 1 FROM Tbl_Exr_HeadDocument h
         WHERE h.Company = p_company
           AND h.RecNo = ANY (ARRAY(SELECT DISTINCT d.RefRecNo FROM Tbl_Exr_DetailDocument d
                                     WHERE d.Company = p_company AND d.DRecNo = ANY (v_lines || v_read)))
         ORDER BY h.RecNo FOR SHARE OF h;
        v_locked := v_lines;
    END LOOP;
    -- What the rewrite changes goes to the month sums' differences.
    WITH gone AS (
        DELETE FROM Exr.Tbl_TreasuryMove t WHERE t.Company = p_company AND t.DRecNo = ANY (v_lines)
        RETURNING t.*),
    made AS (
        INSERT INTO Exr.Tbl_TreasuryMove
        SELECT p_company, m.DRecNo, m.Grp, m.Side, m.RecNo, m.IndexDocument, m.MoveDate, m.Accounting,
               m.ByAccounting, m.ObjKind, m.ObjId, m.Valuta, m.Num, m.Rial, m.Rate, m.CashId, m.BankId, m.Label,
               m.AdvertRecNo, m.Series, m.Serial, m.Des, m.FiscalYear, m.DocumentNo, m.DayNo, m.IndexState,
               m.OperationDate, m.Persona, m.Party, m.NameArm, m.DRNBank, m.NumberAccount
          FROM Exr.Fun_TreasuryMovesOfLines(p_company, v_lines) m
        RETURNING *)
    INSERT INTO Exr.Tbl_TreasuryMonthDelta
    SELECT s.* FROM Exr.Fun_TreasuryMonthSums(ARRAY(
               SELECT ROW(g.*)::Exr.Tbl_TreasuryMove FROM gone g), -1) s
    UNION ALL
    SELECT s.* FROM Exr.Fun_TreasuryMonthSums(ARRAY(
               SELECT ROW(n.*)::Exr.Tbl_TreasuryMove FROM made n), 1) s;
END $$;

REVOKE ALL ON FUNCTION Exr.SP_KeepTreasuryMoves(integer, integer[], varchar[], bigint[], varchar[]) FROM PUBLIC;

COMMENT ON FUNCTION Exr.SP_KeepTreasuryMoves IS
    'Rewrites the kept treasury movements of some document lines and of the lines that follow from them. Called by the triggers of Exr.Trg_TreasuryMoves.';
