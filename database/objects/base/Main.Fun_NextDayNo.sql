-- The next day sequence number of a document date, other than the document p_recno's, in a header table
-- with the columns Company, DocumentDate, DayNo, RecNo (and FiscalYear, where the day numbers run per
-- fiscal year: p_fiscal_year given): one past the date's highest, claimed without waiting for the date's
-- other savers, so that a save may take it before its rows, which carry it. A number is claimed by a
-- transaction lock of its own (pg_try_advisory_xact_lock), which the other savers pass over until the
-- claimant ends; once it has committed, the number is read as taken (read again after the claim, so a
-- commit between the two reads is seen). A claimant that rolls back leaves its number unused only if a later
-- one has committed meanwhile.
CREATE OR REPLACE FUNCTION Main.Fun_NextDayNo(p_table regclass, p_company integer, p_fiscal_year text, p_date text,
                                              p_recno integer)
RETURNS integer LANGUAGE plpgsql SET search_path = Main, pg_temp AS $$
DECLARE
    v_from text := (SELECT format('%I.%I', n.nspname, c.relname) FROM pg_class c
                      JOIN pg_namespace n ON n.oid = c.relnamespace WHERE c.oid = p_table);
    v_where text := 'd.Company = $1 AND d.DocumentDate = $3 AND d.RecNo IS DISTINCT FROM $4'
                    || CASE WHEN p_fiscal_year IS NOT NULL THEN ' AND d.FiscalYear = $2' ELSE '' END;
    v_series text := p_table::text || '|' || p_company || '|' || coalesce(p_fiscal_year, '') || '|'
                     || coalesce(p_date, '');
    v_no integer;
    v_taken boolean;
BEGIN
    EXECUTE format('SELECT coalesce(max(d.DayNo), 0) + 1 FROM %s d WHERE %s', v_from, v_where)
        INTO v_no USING p_company, p_fiscal_year, p_date, p_recno;
    LOOP
        IF pg_try_advisory_xact_lock(hashtext('Main.Fun_NextDayNo'), hashtext(v_series || '|' || v_no)) THEN
            EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s d WHERE %s AND d.DayNo = $5)', v_from, v_where)
                INTO v_taken USING p_company, p_fiscal_year, p_date, p_recno, v_no;
            IF NOT v_taken THEN
                RETURN v_no;
            END IF;
        END IF;
        v_no := v_no + 1;
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Main.Fun_NextDayNo(regclass, integer, text, text, integer) FROM PUBLIC;

COMMENT ON FUNCTION Main.Fun_NextDayNo IS
    'The next day sequence number of a document date, claimed without waiting for the date''s other savers. Called by the treasury and service purchase saves (Exr.SP_SaveDocument, Exr.SP_SaveOpening, Exr.SP_OpeningHandOver, dbo.SP_Buy_ControlerSaveDocuments).';
