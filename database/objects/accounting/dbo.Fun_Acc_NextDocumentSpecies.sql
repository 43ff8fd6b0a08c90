-- The number of a company's next user species: one above its largest user number 1..99; once 99 is taken,
-- one above its largest user number from 1000 up, so that users never take a number of the system's
-- species (100..999).
CREATE OR REPLACE FUNCTION dbo.Fun_Acc_NextDocumentSpecies(p_company integer)
RETURNS integer LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT CASE WHEN coalesce(max(RecNo) FILTER (WHERE RecNo < 100), 0) < 99
                THEN coalesce(max(RecNo) FILTER (WHERE RecNo < 100), 0) + 1
                ELSE greatest(coalesce(max(RecNo) FILTER (WHERE RecNo >= 1000), 999) + 1, 1000) END
      FROM Tbl_Acc_DefineDocumentSpecies WHERE Company = p_company
$$;

GRANT EXECUTE ON FUNCTION dbo.Fun_Acc_NextDocumentSpecies(integer) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Fun_Acc_NextDocumentSpecies IS
    'The number of the next user voucher species of a company. Called by the species window when it saves a new species.';
