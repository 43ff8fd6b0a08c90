-- The path of a Moein group spelt with the names of the groups on it, from the general account's root
-- down; null for a value that names no group of the company.
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_Router_Account(p_Company integer, p_Value text)
RETURNS varchar
LANGUAGE sql STABLE
AS $$
    WITH RECURSIVE Up (RecNo, Parent, Name, Depth, Seen) AS (
        SELECT G.RecNo, G.Parent, G.Name, 0, ARRAY[G.RecNo]
          FROM dbo.Tbl_Acc_DefineGroupMoein G
         WHERE G.Company = p_Company
           AND G.RecNo = CASE WHEN btrim(p_Value) ~ '^-?[0-9]{1,9}$' THEN btrim(p_Value)::integer END
        UNION ALL
        -- A parent loop written by hand ends where a group comes round again.
        SELECT G.RecNo, G.Parent, G.Name, U.Depth + 1, U.Seen || G.RecNo
          FROM Up U
          JOIN dbo.Tbl_Acc_DefineGroupMoein G ON G.Company = p_Company AND G.RecNo = U.Parent
         WHERE U.Parent <> 0 AND G.RecNo <> ALL (U.Seen)
    )
    SELECT string_agg(Name, ' / ' ORDER BY Depth DESC) FROM Up
$$;
COMMENT ON FUNCTION dbo.Fun_Acc_Router_Account(integer, text) IS 'The path of a Moein group spelt with its groups'' names.';
