-- Settles a shop document by its settlement's lines (Sal.Fun_Store_SettledStatus): status 2, 3 or 4, the
-- method and the settling user with it. With p_only_settled the document is touched only when it is
-- settled already. Runs inside the settlement's own step ('Sal.StoreSettle').
CREATE OR REPLACE FUNCTION Sal.SP_Store_SetSettledStatus(p_company integer, p_user integer, p_id integer,
                                                          p_method integer, p_only_settled boolean DEFAULT false)
RETURNS smallint LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_status smallint;
BEGIN
    SELECT d.IndexStatus INTO v_status FROM Sal.Tbl_Store_HeadDocument d WHERE d.Company = p_company AND d.Id = p_id;
    IF p_only_settled AND v_status < 2 THEN
        RETURN v_status;
    END IF;
    v_status := coalesce(Sal.Fun_Store_SettledStatus(p_company, p_id), 3);
    PERFORM Main.SP_SwitchRule('Sal.StoreSettle', true);
    UPDATE Sal.Tbl_Store_HeadDocument d
       SET IndexStatus = v_status, Id_RecieptMethod = coalesce(p_method, d.Id_RecieptMethod),
           SeconderID = coalesce(nullif(p_user, 0), d.SeconderID), ModifyDate = localtimestamp
     WHERE d.Company = p_company AND d.Id = p_id;
    PERFORM Main.SP_SwitchRule('Sal.StoreSettle', false);
    RETURN v_status;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_Store_SetSettledStatus(integer, integer, integer, integer, boolean) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_Store_SetSettledStatus IS
    'Gives a shop document its settled status from its settlement''s lines. Called by the settlement functions.';
