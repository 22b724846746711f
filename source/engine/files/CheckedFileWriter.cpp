#include "CheckedFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CheckedFileWriter
{
    namespace
    {
        juce::Result failure (const juce::File& target, int error)
        {
            return juce::Result::fail (target.getFullPathName() + ": " + juce::String (std::strerror (error)));
        }

        // A link is followed to the file it names (through further links, as the system does),
        // so that the link itself stays and its file gets the new content. A link that points
        // nowhere yet gives the path where the file is to be made.
        bool followLinks (juce::File& file)
        {
            constexpr int maximumLinks = 40;

            for (int i = 0; i < maximumLinks; ++i)
            {
                if (! file.isSymbolicLink())
                    return true;

                file = file.getLinkedTarget();
            }

            return ! file.isSymbolicLink();
        }

        // A fresh name beside the target, hidden, made with O_EXCL so that no other writer's
        // file is ever taken over. The mode 0666 lets the umask decide, as for any new file.
        int createTemporaryFile (const juce::File& destination, juce::File& temporary)
        {
            for (int attempt = 0; attempt < 16; ++attempt)
            {
                temporary = destination.getSiblingFile ("." + destination.getFileName() + ".saving-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
                const auto fd = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

                if (fd >= 0 || errno != EEXIST)
                    return fd;
            }

            return -1;
        }

        bool writeAll (int fd, const char* bytes, size_t numBytes)
        {
            // A write may take fewer bytes than asked (a disk that fills up, a signal): the next
            // one then reports why, or carries on.
            while (numBytes > 0)
            {
                const auto written = ::write (fd, bytes, numBytes);

                if (written < 0)
                {
                    if (errno == EINTR)
                        continue;

                    return false;
                }

                if (written == 0)
                {
                    errno = EIO;
                    return false;
                }

                bytes += written;
                numBytes -= (size_t) written;
            }

            return true;
        }

        void syncFolder (const juce::File& folder)
        {
            // The rename is durable once the folder's entry is on disk. The new content is in
            // place already, so a folder that cannot be synced changes nothing the caller can act on.
            const auto fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

            if (fd >= 0)
            {
                ::fsync (fd);
                ::close (fd);
            }
        }
    } // namespace

    juce::Result writeData (const juce::File& target, const void* data, size_t numBytes)
    {
        if (target.getFullPathName().isEmpty())
            return juce::Result::fail ("No file was named to write to");

        auto destination = target;

        if (! followLinks (destination))
            return failure (target, ELOOP);

        const auto path = destination.getFullPathName();
        struct stat existing;
        const auto exists = ::stat (path.toRawUTF8(), &existing) == 0;

        if (exists && S_ISDIR (existing.st_mode))
            return failure (target, EISDIR);

        // Written in place, a read-only file would refuse the write; the rename must not
        // get round that.
        if (exists && ::access (path.toRawUTF8(), W_OK) != 0)
            return failure (target, errno);

        juce::File temporary;
        auto fd = createTemporaryFile (destination, temporary);

        if (fd < 0)
            return failure (target, errno);

        auto ok = writeAll (fd, static_cast<const char*> (data), numBytes);

        if (ok && exists)
        {
            // The owner can only be given back by a process allowed to (root): for anyone
            // else the file stays theirs, as a file they wrote anew would. A file system
            // without Unix permissions (a FAT memory stick) refuses both, and gives the new
            // file what it gives every file.
            const auto kept = [] (int result)
            { return result == 0 || errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP; };

            ok = kept (::fchmod (fd, existing.st_mode & 07777)) && kept (::fchown (fd, existing.st_uid, existing.st_gid));
        }

        ok = ok && ::fsync (fd) == 0;
        auto error = ok ? 0 : errno;

        // A file system may report a failed write only when the file is closed.
        if (::close (fd) != 0 && ok)
        {
            ok = false;
            error = errno;
        }

        if (ok && ::rename (temporary.getFullPathName().toRawUTF8(), path.toRawUTF8()) != 0)
        {
            ok = false;
            error = errno;
        }

        if (! ok)
        {
            ::unlink (temporary.getFullPathName().toRawUTF8());
            return failure (target, error);
        }

        syncFolder (destination.getParentDirectory());
        return juce::Result::ok();
    }

    juce::Result writeText (const juce::File& target, const juce::String& text)
    {
        return writeData (target, text.toRawUTF8(), text.getNumBytesAsUTF8());
    }
}
