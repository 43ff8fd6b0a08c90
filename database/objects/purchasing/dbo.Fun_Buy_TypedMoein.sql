-- The accounts typed for a purchase document's rows, as the hand account assignments of service purchases and
-- purchase invoices take them: p_rows an array of {DRecNo, RNMoein, AccDes} (keys in any letter case;
-- RNMoein 0 or missing for none), one row each with its position (Line) and whether the account is an active
-- subsidiary account of p_company (Valid; true for none).
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_TypedMoein(p_company integer, p_rows jsonb)
RETURNS TABLE (Line integer, DRecNo integer, RNMoein integer, AccDes text, Valid boolean)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT t.Line, t.DRecNo, t.RNMoein, t.AccDes,
           t.RNMoein IS NULL OR EXISTS (SELECT 1 FROM Tbl_Acc_DefineMoein m
                                         WHERE m.Company = p_company AND m.RecNo = t.RNMoein AND m.Active = 1)
      FROM (SELECT x.n::integer AS Line, nullif(l ->> 'drecno', '')::integer AS DRecNo,
                   nullif(nullif(l ->> 'rnmoein', '')::integer, 0) AS RNMoein, l ->> 'accdes' AS AccDes
              FROM jsonb_array_elements(CASE jsonb_typeof(p_rows) WHEN 'array' THEN p_rows ELSE '[]' END)
                   WITH ORDINALITY AS x(v, n)
             CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k.key), k.value) AS l
                                   FROM jsonb_each(CASE jsonb_typeof(x.v) WHEN 'object' THEN x.v ELSE '{}' END) k) e) t
$$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_TypedMoein(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.Fun_Buy_TypedMoein IS
    'Reads the rows'' accounts typed for a purchase document. Called by dbo.SP_Buy_SaveDocumentMoein and dbo.SP_Buy_SaveInvoiceMoein.';
