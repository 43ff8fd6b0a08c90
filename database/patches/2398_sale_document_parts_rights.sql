-- What a sale document carries follows the document's own rights and visibility. Its files are read with
-- the document (its process, the policy Process_Read of the headers) by users who hold the sale window's
-- edit right, which opens them (3183 or its twin); a customer's files by users who hold the customers'
-- attachment right (3233). Writes are held by Sal.Trg_AttachFileDocument_Rules. The one-off buyer of a
-- document is read with the document; Sal.SP_SaveOtherAddress alone writes it.
DROP POLICY IF EXISTS Process_Read ON Sal.Tbl_AttachFileDocument;
CREATE POLICY Process_Read ON Sal.Tbl_AttachFileDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (RefDocument IS NULL OR cardinality((SELECT Sal.Fun_HiddenProcesses())::integer[]) = 0
           OR EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                       WHERE h.Company = Tbl_AttachFileDocument.Company AND h.RecNo = Tbl_AttachFileDocument.RefDocument));
-- Whether the session's user opens documents' files (false) or customers' (true). Asked once per statement
-- by the policy (a plpgsql body: the rights functions are installed after the patches).
CREATE OR REPLACE FUNCTION Sal.Fun_ReadsAttachments(p_customers boolean)
RETURNS boolean LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF p_customers THEN
        RETURN Main.Fun_HasRight(3233);
    END IF;
    RETURN Sal.Fun_HasSaleRight(3183);
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_ReadsAttachments(boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_ReadsAttachments(boolean) TO tarvanel_user;
COMMENT ON FUNCTION Sal.Fun_ReadsAttachments IS
    'Whether the session user reads sale documents'' files (right 3183 or its twin) or customers'' (3233). Called by the policy Rights_Read of Sal.Tbl_AttachFileDocument.';
DROP POLICY IF EXISTS Rights_Read ON Sal.Tbl_AttachFileDocument;
CREATE POLICY Rights_Read ON Sal.Tbl_AttachFileDocument AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (CASE WHEN RefDocument IS NOT NULL THEN (SELECT Sal.Fun_ReadsAttachments(false))
                ELSE (SELECT Sal.Fun_ReadsAttachments(true)) END);
DROP POLICY IF EXISTS Process_Read ON Sal.Tbl_OtherAddress;
CREATE POLICY Process_Read ON Sal.Tbl_OtherAddress AS RESTRICTIVE FOR SELECT TO tarvanel_user
    USING (cardinality((SELECT Sal.Fun_HiddenProcesses())::integer[]) = 0
           OR EXISTS (SELECT 1 FROM Sal.Tbl_HeadDocument h
                       WHERE h.Company = Tbl_OtherAddress.Company AND h.RecNo = Tbl_OtherAddress.RefRecNo));

COMMENT ON TABLE Sal.Tbl_AttachFileDocument IS
    'Files attached to sale documents (RefDocument) and customers (RefCustomer), one of the two. No right in the table catalogue: a document''s files are read and written under the document''s own visibility and rights (3183, the process''s edit right), a customer''s under right 3233 (Sal.Trg_AttachFileDocument_Rules, the policies Process_Read and Rights_Read).';
COMMENT ON TABLE Sal.Tbl_OtherAddress IS
    'The one-off buyer of a sale document of a miscellaneous customer, one row a document, read with its document (policy Process_Read). Users'' roles only read it; Sal.SP_SaveOtherAddress writes it under the document''s rights.';
