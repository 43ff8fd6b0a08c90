-- Copies what the customer's detail account holds of its address, telephones, e-mail and postal code into
-- a supplementary row of the customer, the main address when it has none yet; an account without any of
-- them, or whose data a row of the customer already holds, adds nothing. The key of the row made, 0 for
-- none. Needs the right to add supplementary rows (3015), or, for a customer that has none yet (one being
-- made), the right to make customers (3011). A failure raises, so the caller's transaction, with the new
-- customer in it, is undone.
CREATE OR REPLACE FUNCTION Sal.SP_SaveInfoCustomer(p_company integer, p_recno integer, p_state integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_formal integer;
    v_data record;
    v_recno integer := 0;
    v_has_rows boolean;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT RefFormal INTO v_formal FROM Sal.Tbl_DefineCustomer WHERE Company = p_company AND RecNo = p_recno;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'customer % of company % does not exist', p_recno, p_company USING ERRCODE = 'no_data_found';
    END IF;
    v_has_rows := EXISTS (SELECT 1 FROM Sal.Tbl_InfoCustomer WHERE Company = p_company AND RefCustomer = p_recno);
    IF NOT Main.Fun_IsInstallationRole()
       AND NOT (Main.Fun_HasRight(3015) OR (NOT v_has_rows AND Main.Fun_HasRight(3011))) THEN
        RAISE EXCEPTION 'permission denied: supplementary data of customers needs right 3015'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_state = 2 THEN
        SELECT nullif(btrim(PostalCode), '') AS PostalCode, nullif(btrim(EMail), '') AS Email,
               nullif(btrim(Mobile), '') AS Mobile, nullif(btrim(Tel), '') AS Tel,
               nullif(btrim(Address), '') AS Address INTO v_data
          FROM dbo.Tbl_Acc_DefinePersona WHERE Company = p_company AND RecNo = v_formal;
    ELSIF p_state = 3 THEN
        SELECT nullif(btrim(PostalCode), '') AS PostalCode, nullif(btrim(EMail), '') AS Email,
               nullif(btrim(Mobile), '') AS Mobile, nullif(btrim(Tel), '') AS Tel,
               nullif(btrim(Address), '') AS Address INTO v_data
          FROM dbo.Tbl_Acc_DefineCompany WHERE Company = p_company AND RecNo = v_formal;
    ELSE
        RAISE EXCEPTION 'a customer is a person (2) or a company (3), not kind %', p_state
            USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF v_data IS NULL OR num_nonnulls(v_data.PostalCode, v_data.Email, v_data.Mobile, v_data.Tel, v_data.Address) = 0
       OR EXISTS (SELECT 1 FROM Sal.Tbl_InfoCustomer i
                   WHERE i.Company = p_company AND i.RefCustomer = p_recno
                     AND (i.PostalCode, i.Email, i.Mobile, i.Tel, i.Address)
                         IS NOT DISTINCT FROM (v_data.PostalCode, v_data.Email, v_data.Mobile, v_data.Tel,
                                               v_data.Address)) THEN
        RETURN 0;
    END IF;
    PERFORM Main.SP_SwitchRule('Sal.InfoCustomerCopy', true);
    v_recno := Main.SP_GeneratePK(p_company, 'Sal', 'Tbl_InfoCustomer');
    INSERT INTO Sal.Tbl_InfoCustomer (Company, RecNo, RefCustomer, PostalCode, Email, Mobile, Tel, Address, Original)
    VALUES (p_company, v_recno, p_recno, v_data.PostalCode, v_data.Email, v_data.Mobile, v_data.Tel,
            v_data.Address,
            CASE WHEN EXISTS (SELECT 1 FROM Sal.Tbl_InfoCustomer
                               WHERE Company = p_company AND RefCustomer = p_recno AND Original = 1)
                 THEN 0 ELSE 1 END);
    PERFORM Main.SP_SwitchRule('Sal.InfoCustomerCopy', false);
    RETURN v_recno;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_SaveInfoCustomer(integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_SaveInfoCustomer(integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_SaveInfoCustomer IS
    'Copies a customer''s detail-account address data into its supplementary rows. Called by the customers window for a new customer, the bulk creation and the supplementary data window.';
