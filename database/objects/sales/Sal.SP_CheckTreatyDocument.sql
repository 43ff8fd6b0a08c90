-- The quantity guard of a sale document that names a contract and counts against it (its form is the
-- contract-control form of its process, or the process names none; void documents do not count): every
-- item of the document (one item when p_object is given) is held within what the contract allows, under
-- the contract's lock (Sal.SP_RequireTreatyQuantities). Nothing for any other document.
CREATE OR REPLACE FUNCTION Sal.SP_CheckTreatyDocument(p_company integer, p_recno integer, p_kind integer DEFAULT NULL,
                                                      p_object integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_treaty integer;
    v_item record;
BEGIN
    -- The header by its key alone (the company checked on what it finds), whatever the statistics say.
    SELECT h.RefTreaty INTO v_treaty
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
     WHERE h.RecNo = p_recno AND h.Company + 0 = p_company AND h.RefTreaty IS NOT NULL
       AND h.RefForm = coalesce(p.RefFormTreaty, h.RefForm) AND coalesce(h.IndexStatus, 0) <> 3;
    IF v_treaty IS NULL THEN
        RETURN;
    END IF;
    IF p_object IS NOT NULL THEN
        PERFORM Sal.SP_RequireTreatyQuantities(p_company, v_treaty, p_kind, p_object, true);
        RETURN;
    END IF;
    -- The whole contract under one lock; the first item of this document that passes it is named.
    PERFORM 1 FROM Sal.Tbl_DefineTreaty t WHERE t.Company = p_company AND t.RecNo = v_treaty FOR NO KEY UPDATE;
    FOR v_item IN SELECT e.KindOfService, e.RefObject FROM Sal.Fun_TreatyExcess(p_company, v_treaty) e
                   WHERE EXISTS (SELECT 1 FROM Sal.Tbl_DetailDocument d
                                  WHERE d.Company = p_company AND d.RefRecNo = p_recno
                                    AND coalesce(d.KindOfService, 1) = e.KindOfService AND d.RNObject = e.RefObject)
                   LIMIT 1 LOOP
        PERFORM Sal.SP_RequireTreatyQuantities(p_company, v_treaty, v_item.KindOfService, v_item.RefObject, true);
    END LOOP;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CheckTreatyDocument(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_CheckTreatyDocument IS
    'Holds a sale document''s items within its contract''s quantities, under the contract''s lock. Called by Sal.SP_SaveDocument and the sale documents'' contract guards.';
