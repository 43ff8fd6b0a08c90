-- What a saved sale document of the session's company needs of its one-off buyer: 0 nothing (not a
-- miscellaneous customer's, or its buyer is recorded), 1 the buyer copied from its basis document's, 2 the
-- buyer still to be asked for (no basis, or a basis without one). The copy goes through the buyer's own
-- store, with its rules. A basis the user may not see gives nothing, so its buyer is asked for.
CREATE OR REPLACE FUNCTION Sal.SP_OtherAddressAfterSave(p_company integer, p_document integer)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_kind integer;
    v_prior integer;
    v_basis record;
BEGIN
    PERFORM Main.Fun_RequireSessionCompany(p_company);
    SELECT c.IndexKind, h.RefPriorForm INTO v_kind, v_prior
      FROM Sal.Tbl_HeadDocument h
      JOIN Sal.Tbl_DefineCustomer c ON c.Company = h.Company AND c.RecNo = h.RefCustomer
     WHERE h.Company = p_company AND h.RecNo = p_document;
    IF v_kind IS DISTINCT FROM 2 OR EXISTS (
           SELECT 1 FROM Sal.Tbl_OtherAddress o
            WHERE o.Company = p_company AND o.RefRecNo = p_document AND coalesce(btrim(o.CustomerName), '') <> '') THEN
        RETURN 0;
    END IF;
    IF coalesce(v_prior, 0) > 0 THEN
        SELECT o.* INTO v_basis FROM Sal.Tbl_OtherAddress o
         WHERE o.Company = p_company AND o.RefRecNo = v_prior AND coalesce(btrim(o.CustomerName), '') <> ''
           AND EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument b
                        WHERE b.Company = o.Company AND b.RecNo = o.RefRecNo
                          AND coalesce(b.RefProcess <> ALL (Sal.Fun_HiddenProcesses()), true))
         ORDER BY o.RecNo LIMIT 1;
        IF FOUND THEN
            PERFORM Sal.SP_SaveOtherAddress(p_company, p_document, v_basis.CustomerName, v_basis.RefCity,
                                            v_basis.NationalCode, v_basis.EconomicCode, v_basis.Tel, v_basis.Fax,
                                            v_basis.Email, v_basis.Address, v_basis.PostalCode);
            RETURN 1;
        END IF;
    END IF;
    RETURN 2;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_OtherAddressAfterSave(integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_OtherAddressAfterSave(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_OtherAddressAfterSave IS
    'After a sale document''s save: whether its one-off buyer is to be asked for, copied from its basis document first. Called by the sale document window.';
