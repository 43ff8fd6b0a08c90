-- The counterpart server of a company's transfers is an administrator's setting: a user who could change it
-- could point the exchange at another server. Users read their own company's row; they write it only
-- through Clr.SP_SaveTransferData, under the system management right (27). No password is kept: the
-- counterpart's comes from the PostgreSQL password file of the user's machine or is typed.
SELECT Main.SP_ProtectTable('Clr', 'Tbl_TransferData', 27, 27, 27, 'Company', true);
