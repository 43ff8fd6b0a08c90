-- The path of a detail-account group spelt with the names of the groups on it, from the top.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_Router(p_Company integer, p_Router varchar)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    SELECT string_agg(G.Name, ' / ' ORDER BY K.Ord)
      FROM regexp_matches(COALESCE(p_Router, ''), '\{(-?\d+)\}', 'g') WITH ORDINALITY AS K(Parts, Ord)
      JOIN dbo.Tbl_Acc_DefineGroupFormal G ON G.Company = p_Company AND G.RecNo = K.Parts[1]::integer
$$;
COMMENT ON FUNCTION dbo.Fun_Acc_Router(integer, varchar) IS 'The path of a detail-account group spelt with its groups'' names.';
