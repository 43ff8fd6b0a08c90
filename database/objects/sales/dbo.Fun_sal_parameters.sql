-- An older shop sale's parameter answers as one text for the sales list: "name: value" in Radif order,
-- joined by " - ", at most 250 characters. Reads as the caller (its company's rows only).
CREATE OR REPLACE FUNCTION dbo.Fun_sal_parameters(p_company integer, p_recno integer)
RETURNS varchar LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT left(string_agg(v.ParamName || ': ' || coalesce(v.ParamValue, ''), ' - ' ORDER BY v.Radif), 250)::varchar
      FROM Sal.Tbl_StoreSal_paramValues v
     WHERE v.Company = p_company AND v.RecNo = p_recno
$$;
GRANT EXECUTE ON FUNCTION dbo.Fun_sal_parameters(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_sal_parameters IS
    'The parameter answers of an older shop sale as one text. Called by the older shop sales list.';
