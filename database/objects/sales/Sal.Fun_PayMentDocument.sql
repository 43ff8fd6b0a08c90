-- The sale document an instalment function acts on, in the session's company, with its total and whether
-- it holds its rows; locked FOR NO KEY UPDATE with p_lock, so that two writers of one schedule take turns
-- (the rows' trigger locks it the same way, Sal.Trg_PayMent_Rules). Raises when the document is not the
-- company's or its process is hidden from the user (Sal.Fun_HiddenProcesses).
CREATE OR REPLACE FUNCTION Sal.Fun_PayMentDocument(p_company integer, p_ref integer, p_lock boolean,
                                                   OUT DocumentDate varchar, OUT SumTot numeric,
                                                   OUT Held integer)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    IF p_lock THEN
        SELECT h.DocumentDate, coalesce(h.SumTot, 0) INTO DocumentDate, SumTot
          FROM Sal.Tbl_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_ref
           AND coalesce(h.RefProcess <> ALL (Sal.Fun_HiddenProcesses()), true) FOR NO KEY UPDATE;
    ELSE
        SELECT h.DocumentDate, coalesce(h.SumTot, 0) INTO DocumentDate, SumTot
          FROM Sal.Tbl_HeadDocument h WHERE h.Company = p_company AND h.RecNo = p_ref
           AND coalesce(h.RefProcess <> ALL (Sal.Fun_HiddenProcesses()), true);
    END IF;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'سند فروش انتخابی یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    Held := Sal.Fun_DocumentHeld(p_company, p_ref);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_PayMentDocument(integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_PayMentDocument IS
    'The date, total and held status of the sale document of an instalment schedule, optionally locked. Called by the instalment functions.';
