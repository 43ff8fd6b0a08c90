-- The project and the supplier a sale document's header names, as its pickers offer them: an active
-- project of the document's company, and a supplier of that company (Sal.Tbl_DefineSupplier) by exactly
-- its person or company. Each is locked FOR KEY SHARE for the rest of the save, so a delete of it waits.
-- Raises the header's message for the field at fault. Runs inside the save, as its owner.
CREATE OR REPLACE FUNCTION Sal.SP_CheckHeaderLinks(p_company integer, p_project integer, p_persona integer,
                                                   p_supplier_company integer)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_project IS NOT NULL THEN
        PERFORM 1 FROM Tbl_Acc_DefineProject j
         WHERE j.Company = p_company AND j.RecNo = p_project AND j.Active = 1 FOR KEY SHARE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('لطفا فعالیت را وارد کنيد.', 0, 'RefProject');
        END IF;
    END IF;
    IF p_persona IS NOT NULL OR p_supplier_company IS NOT NULL THEN
        PERFORM 1 FROM Sal.Tbl_DefineSupplier s
         WHERE s.Company = p_company AND s.RNPersona IS NOT DISTINCT FROM p_persona
           AND s.RNCompany IS NOT DISTINCT FROM p_supplier_company FOR KEY SHARE;
        IF NOT FOUND THEN
            PERFORM Sal.SP_RaiseDocumentError('لطفا تامین کننده را وارد کنيد.', 0, 'RNPersona_Supplier');
        END IF;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CheckHeaderLinks(integer, integer, integer, integer) FROM PUBLIC;

COMMENT ON FUNCTION Sal.SP_CheckHeaderLinks IS
    'Checks and locks the project and supplier of a sale document header. Called by Sal.SP_SaveDocument.';
