-- The next day sequence number of a date of the fiscal year, other than the document p_recno's: one past
-- the date's highest, claimed without waiting for the other savers of the date. A number is claimed by a
-- session lock of its own (pg_try_advisory_lock), which every other saver sees at once, before or after the
-- claimant's commit: a number claimed, or committed, is passed over for the next. A session's claims are
-- given up by its next call in a later transaction, when the numbers are in the stored headers or were
-- rolled back. The claims of the open transaction are listed in pg_temp.Tmp_Clr_DayNoClaim, which the
-- headers' deferred check (Clr.Trg_Clr_DayNoClaimed) reads: it makes sure at the commit, under the number's
-- lock, that no committed header took the number, should a claim have been given up by hand meanwhile.
CREATE OR REPLACE FUNCTION Clr.Fun_NextDayNo(p_company integer, p_fiscal_year text, p_date text, p_recno integer)
RETURNS integer LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    c_tag constant bigint := 31027;
    v_no integer;
    v_key bigint;
BEGIN
    IF to_regclass('pg_temp.tmp_clr_daynoclaim') IS NULL THEN
        CREATE TEMP TABLE Tmp_Clr_DayNoClaim (Company integer, FiscalYear text, DocumentDate text,
                                              DayNo integer, ClaimKey bigint) ON COMMIT DELETE ROWS;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_DayNoClaim');
    -- Claims of the session's earlier transactions: those of the open one stay listed.
    PERFORM pg_advisory_unlock((l.classid::bigint << 32) | l.objid::bigint)
       FROM pg_locks l
      WHERE l.locktype = 'advisory' AND l.pid = pg_backend_pid() AND l.objsubid = 1 AND l.granted
        AND l.classid::bigint = c_tag
        AND NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_DayNoClaim c
                         WHERE c.ClaimKey = ((l.classid::bigint << 32) | l.objid::bigint));
    SELECT coalesce(max(d.DayNo), 0) + 1 INTO v_no FROM Tbl_Clr_HeadDocument d
     WHERE d.Company = p_company AND d.FiscalYear = p_fiscal_year AND d.DocumentDate = p_date
       AND d.RecNo IS DISTINCT FROM p_recno;
    LOOP
        v_key := (c_tag << 32)
                 | (hashtext(p_company || '|' || p_fiscal_year || '|' || coalesce(p_date, '') || '|' || v_no)::bigint
                    & 4294967295);
        IF pg_try_advisory_lock(v_key) THEN
            -- Read again once claimed: a claimant that gave its claim up had committed its number first.
            IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument d
                            WHERE d.Company = p_company AND d.FiscalYear = p_fiscal_year
                              AND d.DocumentDate = p_date AND d.DayNo = v_no
                              AND d.RecNo IS DISTINCT FROM p_recno) THEN
                INSERT INTO pg_temp.Tmp_Clr_DayNoClaim VALUES (p_company, p_fiscal_year, p_date, v_no, v_key);
                RETURN v_no;
            END IF;
            PERFORM pg_advisory_unlock(v_key);
        END IF;
        v_no := v_no + 1;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_NextDayNo(integer, text, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION Clr.Fun_NextDayNo IS
    'The next day sequence number of a warehouse document date, claimed without waiting for the date''s other savers. Called by the warehouse document writers.';
