-- What the documents counted against a contract sold of each item, in its main and second unit: the rows of
-- sale documents that name the contract on the form its process counts (RefFormTreaty; every form of a
-- process that names none), void documents aside. One item only when p_object is given. As its owner, so
-- that documents of processes the caller may not see count too.
CREATE OR REPLACE FUNCTION Sal.Fun_TreatySold(p_company integer, p_treaty integer, p_kind integer DEFAULT NULL,
                                              p_object integer DEFAULT NULL)
RETURNS TABLE (KindOfService integer, RefObject integer, PriQty numeric, ForQty numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    RETURN QUERY
    SELECT coalesce(d.KindOfService, 1)::integer, d.RNObject, sum(coalesce(d.PriQty, 0)), sum(coalesce(d.ForQty, 0))
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
      JOIN Sal.Tbl_DetailDocument d ON d.Company = h.Company AND d.RefRecNo = h.RecNo
     WHERE h.Company = p_company AND h.RefTreaty = p_treaty AND h.RefForm = coalesce(p.RefFormTreaty, h.RefForm)
       AND coalesce(h.IndexStatus, 0) <> 3 AND d.RNObject IS NOT NULL
       AND (p_object IS NULL OR (coalesce(d.KindOfService, 1) = p_kind AND d.RNObject = p_object))
     GROUP BY 1, 2;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_TreatySold(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_TreatySold IS
    'Quantities sold per item under a sale contract by its counted documents. Called by the contract guards.';
