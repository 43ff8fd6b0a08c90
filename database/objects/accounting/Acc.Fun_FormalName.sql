-- The name of a detail account by its key (one key series over every kind). PL/pgSQL, so that objects read
-- before the detail-account list is installed may call it.
CREATE OR REPLACE FUNCTION Acc.Fun_FormalName(p_company integer, p_recno integer)
RETURNS varchar LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_recno IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN (SELECT f.NameFormal FROM dbo.View_Acc_ListFormal f
             WHERE f.Company = p_company AND f.RecNo = p_recno AND f.StateFormal NOT IN (4, 5, 8) LIMIT 1);
END $$;

GRANT EXECUTE ON FUNCTION Acc.Fun_FormalName(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_FormalName IS
    'Name of a detail account by its key. Called by Acc.View_AllDocument.';
