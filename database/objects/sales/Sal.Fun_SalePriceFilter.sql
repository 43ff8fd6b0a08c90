-- The declarations of a company that the declaration window's advanced search keeps: those with at least
-- one row meeting every condition of p_filter, an array of {"Field", "Low", "High", "Chosen"} over the
-- number and start date of the declaration and the sale centre, sale method, item and barcode (any other
-- field is refused); no condition keeps every declaration. Read as the caller: a user sees only the
-- declarations of the user's own company. Every value is an argument: no text of a caller becomes SQL.
CREATE OR REPLACE FUNCTION Sal.Fun_SalePriceFilter(p_filter jsonb, p_company integer)
RETURNS SETOF integer LANGUAGE plpgsql STABLE SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    f record;
    v_no_lo integer; v_no_hi integer; v_date_lo text; v_date_hi text;
    v_centres integer[]; v_methods integer[]; v_objects integer[]; v_barcodes integer[];
BEGIN
    FOR f IN SELECT e ->> 'Field' AS Field, nullif(e ->> 'Low', '') AS Low, nullif(e ->> 'High', '') AS High,
                    (SELECT array_agg(t.v::integer) FROM jsonb_array_elements_text(
                         CASE WHEN jsonb_typeof(e -> 'Chosen') = 'array' THEN e -> 'Chosen' END) t(v)) AS Chosen
               FROM jsonb_array_elements(CASE WHEN jsonb_typeof(p_filter) = 'array' THEN p_filter
                                              ELSE '[]'::jsonb END) e
    LOOP
        CASE f.Field
            WHEN 'DocumentNo' THEN v_no_lo := f.Low::integer; v_no_hi := f.High::integer;
            WHEN 'StartDate' THEN v_date_lo := f.Low; v_date_hi := f.High;
            WHEN 'RefSaleCenter' THEN v_centres := f.Chosen;
            WHEN 'RefSaleMethod' THEN v_methods := f.Chosen;
            WHEN 'RefObject' THEN v_objects := f.Chosen;
            WHEN 'RNBarCode' THEN v_barcodes := f.Chosen;
            ELSE RAISE EXCEPTION 'unknown price declaration filter field %', f.Field
                     USING ERRCODE = 'invalid_parameter_value';
        END CASE;
    END LOOP;
    RETURN QUERY
    SELECT h.RecNo
      FROM Sal.Tbl_HeadSalePrice h
     WHERE h.Company = p_company
       AND (v_no_lo IS NULL OR h.DocumentNo >= v_no_lo) AND (v_no_hi IS NULL OR h.DocumentNo <= v_no_hi)
       AND (v_date_lo IS NULL OR h.StartDate COLLATE "C" >= v_date_lo)
       AND (v_date_hi IS NULL OR h.StartDate COLLATE "C" <= v_date_hi)
       AND (v_centres IS NULL OR h.RefSaleCenter = ANY (v_centres))
       AND (v_methods IS NULL OR h.RefSaleMethod = ANY (v_methods))
       AND EXISTS (SELECT 1 FROM Sal.Tbl_DetailSalePrice d
                    WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                      AND (v_objects IS NULL OR (d.KindOfService = 1 AND d.RefObject = ANY (v_objects)))
                      AND (v_barcodes IS NULL OR d.RNBarCode = ANY (v_barcodes)));
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_SalePriceFilter(jsonb, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_SalePriceFilter(jsonb, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_SalePriceFilter IS
    'The declarations the advanced search of the declaration window keeps, by structured values. Called by the declaration window''s list.';
