-- What sale rows hold in reserve (all the company's rows when p_rows is null): a goods row of a reserving
-- document (its header reserves and its form is its process's reserving form) from its process's reserving
-- status on and below void holds its main-unit quantity less what warehouse rows issued against it, never
-- below nothing; a row that names no warehouse holds under RNCellar 0. Rows that hold nothing are left out.
CREATE OR REPLACE FUNCTION Sal.Fun_RowReservation(p_company integer, p_rows integer[] DEFAULT NULL)
RETURNS TABLE (DRecNo integer, RNCellar integer, RNObject integer, Qty numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
BEGIN
    -- The rows by key only, so that a statement's few rows are found through the key and one plan serves
    -- the session (the row triggers call this for every statement); each row and its header by the key
    -- alone (the company checked on what the key finds; OFFSET 0 keeps the header a look-up of each row):
    -- for a company the statistics had not seen, the rows or all the headers were read through another
    -- index, or none, once a save.
    IF p_rows IS NULL THEN
        p_rows := ARRAY(SELECT a.DRecNo FROM Sal.Tbl_DetailDocument a WHERE a.Company = p_company);
    END IF;
    RETURN QUERY
    SELECT r.DRecNo, r.RNCellar, r.RNObject, r.Qty
      FROM (SELECT d.DRecNo, coalesce(d.RNCellar, 0) AS RNCellar, d.RNObject,
                   greatest(coalesce(d.PriQty, 0)
                            - coalesce((SELECT sum(w.PriValue) FROM Tbl_Clr_DetailDocument w
                                         WHERE w.Company = d.Company AND w.RecNoAdvert = d.DRecNo
                                           AND w.RecNoAdvert > 0 AND w.IndexAdvert = h.IndexDocument), 0), 0)::numeric AS Qty
              FROM Sal.Tbl_DetailDocument d
              CROSS JOIN LATERAL (SELECT h.* FROM Sal.Tbl_HeadDocument h
                                   WHERE h.RecNo = d.RefRecNo AND h.Company + 0 = d.Company OFFSET 0) h
              JOIN Sal.Tbl_DefineProcess p ON p.Company = h.Company AND p.RecNo = h.RefProcess
                                          AND p.RefFormRsv = h.RefForm
             WHERE d.DRecNo = ANY (p_rows) AND d.Company + 0 = p_company
               AND d.RNObject IS NOT NULL AND coalesce(d.KindOfService, 1) = 1 AND h.Reserve = 1
               AND d.DIndexStatus < 3 AND d.DIndexStatus >= coalesce(p.ReserveStatus, 0)) r
     WHERE r.Qty <> 0;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_RowReservation(integer, integer[]) FROM PUBLIC;

COMMENT ON FUNCTION Sal.Fun_RowReservation IS
    'The stock each sale row holds in reserve, worked out from the documents. Called by Sal.SP_KeepReservedStock and Sal.Fun_RecomputeReservedStock.';
