-- Instalment rows made equal: the document's total spread in whole rials over as many rows as given, the
-- remainder on the last; the dates and rates stay. Writes nothing; right 3341 (the total is an amount).
CREATE OR REPLACE FUNCTION Sal.Fun_RoundPayMent(p_company integer, p_ref integer, p_rows jsonb)
RETURNS jsonb LANGUAGE plpgsql SECURITY DEFINER SET search_path = Sal, dbo, Main, pg_temp AS $$
DECLARE
    v_doc record;
    n integer := jsonb_array_length(coalesce(p_rows, '[]'));
    v_share numeric;
BEGIN
    PERFORM Sal.SP_RequireSaleAmounts(p_company);
    SELECT * INTO v_doc FROM Sal.Fun_PayMentDocument(p_company, p_ref, false);
    IF n = 0 THEN
        RETURN '[]'::jsonb;
    END IF;
    v_share := trunc(v_doc.SumTot / n, 0);
    RETURN (SELECT jsonb_agg(e.v || jsonb_build_object(
                       'Rial', trim_scale(CASE WHEN e.k = n THEN v_doc.SumTot - v_share * (n - 1) ELSE v_share END))
                       ORDER BY e.k)
              FROM jsonb_array_elements(p_rows) WITH ORDINALITY AS e(v, k));
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_RoundPayMent(integer, integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_RoundPayMent(integer, integer, jsonb) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_RoundPayMent IS
    'Instalment rows of a sale document made equal (its total over the rows, whole rials). Called by the instalments window.';
